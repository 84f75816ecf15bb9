// The page's offline copy. Every file the page needs is fetched on install into one cache named
// after the build, and served from it first; a new build installs beside it and takes over only
// when the page starts again (the page asks it to), so a running page never mixes old and new
// files. Once the new build is in charge the old cache is deleted whole.
'use strict';
const BUILD = '@BUILD_ID@';
const FILES = @FILES@;
const stem = new URL(self.location).searchParams.get('stem') === 'dorvela-test' ? 'dorvela-test' : 'dorvela';
const CACHE = 'dorvela-' + BUILD + '-' + stem;
const PAGE = FILES.page.concat(FILES[stem]);

self.addEventListener('install', (event) => {
  // 'reload' skips the browser's HTTP cache: the set is this build's, byte for byte, or nothing.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(PAGE.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'dorvela-take-over') self.skipWaiting();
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
