// The page's offline copy. Every file the page needs is fetched on install into one cache named
// after the build, and served from it first. A new build installs beside it, whole or not at
// all, then takes over and deletes the old cache whole. A page that was still loading when that
// happened starts again on the new set (phone.js); one already running has every file it needs.
// On a first visit the page waits for this install and loads from the cache, so every file
// crosses the network once; the install tells it how many bytes have come in.
'use strict';
const BUILD = '@BUILD_ID@';
const FILES = @FILES@;
const stem = new URL(self.location).searchParams.get('stem') === 'dorvela-test' ? 'dorvela-test' : 'dorvela';
const CACHE = 'dorvela-' + BUILD + '-' + stem;
const PAGE = FILES.page.concat(FILES[stem]);

async function tellPages(message) {
  for (const client of await self.clients.matchAll({ type: 'window', includeUncontrolled: true }))
    client.postMessage(message);
}

// 'no-cache' asks the server whether each file changed: what the page itself has just loaded
// (the page, phone.js) comes back as a bodiless 304 from the browser's HTTP cache, and the set is
// still this build's, byte for byte, or the install fails.
async function fetchInto(cache, file, from = file) {
  const response = await fetch(new Request(from, { cache: 'no-cache' }));
  if (!response.ok) throw new Error(file + ': HTTP ' + response.status);
  const reader = response.body.getReader();
  const parts = [];
  let loaded = 0;
  let told = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(value);
    loaded += value.length;
    if (loaded - told >= 65536) {
      told = loaded;
      tellPages({ dorvela: 'progress', file, loaded });
    }
  }
  tellPages({ dorvela: 'progress', file, loaded });
  // The body is stored as it was decoded: no Content-Encoding, its own length.
  const headers = new Headers(response.headers);
  headers.delete('Content-Encoding');
  headers.set('Content-Length', String(loaded));
  const body = new Blob(parts);
  for (const name of file === './' ? ['./', 'index.html'] : [file])
    await cache.put(name, new Response(body, { status: 200, headers }));
}

// The page is one file under two names, and the browser has just loaded it under the address
// the player opened: asked for there, it comes from the HTTP cache.
async function pageAddress() {
  const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  const here = pages.map((c) => new URL(c.url)).find((url) => url.href.startsWith(self.registration.scope) &&
    (url.pathname.endsWith('/') || url.pathname.endsWith('/index.html')));
  return here ? here.href : './';
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then(async (cache) => {
      const page = await pageAddress();
      await Promise.all(PAGE.filter((file) => file !== 'index.html')
        .map((file) => fetchInto(cache, file, file === './' ? page : file)));
    })
    .then(() => self.skipWaiting())
    .catch(async (error) => {
      await caches.delete(CACHE);  // whole or not at all
      tellPages({ dorvela: 'install-failed', error: String(error) });
      throw error;
    }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('dorvela-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page is one file whatever its query (?test); the rest are named as cached.
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
