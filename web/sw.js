// The service worker: it keeps the whole page (the page, its scripts, the
// program, the manifest and the icons) in a cache of its own on the first
// visit, so that the page installs to a home screen and plays with the
// network off. Files come from the cache first. scripts/build-web.sh writes
// the version (a hash of every file) and the file list below, each file with
// the hash of its content: a new version of the page is a new worker, which
// fills a new cache, drops the old one and takes over the open pages, so the
// next visit runs the new page.
'use strict';

const kCache = 'brax-@VERSION@';
// [address, hash of its content]; './' is index.html.
const kFiles = [@FILES@];

// The cache is opened once for every request the worker answers while it runs.
let opened = null;
function cached() {
  if (!opened) opened = caches.open(kCache);
  return opened;
}

// A file as the page already fetched it, from the browser's own cache, so
// that the first visit downloads nothing twice; its hash keeps out an old
// copy that cache may hold. Without a copy of that content, the file comes
// from the network, past the browser's cache, as the server has it now.
function fetchOnce(file, integrity) {
  return fetch(new Request(file, { cache: 'force-cache', integrity }))
    .catch(() => fetch(new Request(file, { cache: 'reload' })))
    .then((response) => {
      if (!response.ok) throw new Error(`${file}: ${response.status}`);
      return response;
    });
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache)
    .then((cache) => Promise.all(kFiles.map(([file, integrity]) => fetchOnce(file, integrity)
      .then((response) => cache.put(file, response)))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('brax-') && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page is one address whatever its query (?seed=N, ?square=1) or name (index.html).
  const navigation = request.mode === 'navigate';
  event.respondWith(cached()
    .then((cache) => cache.match(request, { ignoreSearch: navigation })
      .then((found) => found || (navigation ? cache.match('./') : undefined)))
    .then((found) => found || fetch(request)));
});
