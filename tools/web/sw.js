// The page's offline copy. Every file the page needs is fetched on install into one cache named
// after the build, and served from it first. A new build installs beside it, whole or not at
// all, then takes over and deletes the old cache whole. A page that was still loading when that
// happened starts again on the new set (phone.js); one already running has every file it needs.
'use strict';
const BUILD = '@BUILD_ID@';
const FILES = @FILES@;
const stem = new URL(self.location).searchParams.get('stem') === 'dorvela-test' ? 'dorvela-test' : 'dorvela';
const CACHE = 'dorvela-' + BUILD + '-' + stem;
const PAGE = FILES.page.concat(FILES[stem]);

self.addEventListener('install', (event) => {
  // 'reload' skips the browser's HTTP cache: the set is this build's, byte for byte, or nothing.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(PAGE.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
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
