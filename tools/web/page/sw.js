// The offline copy of the game: every file of the site in one cache, named
// by this build, filled when the worker installs and served from then on.
// A new build brings a new name: its files are fetched whole, and the old
// cache goes once the new one is in place.
'use strict';

const CACHE = 'cocoa-road-@VERSION@';
const FILES = [
  './',
  @FILES@
];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      // Past the browser's own cache: the files of this build, not older ones.
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((n) => n.startsWith('cocoa-road-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  // The page under any query (?script=...) is the same page.
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' }))
      .then((hit) => hit || fetch(request)));
});
