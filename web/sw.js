// The service worker: it keeps what a first visit loads (the page, its
// style and script, the program, the manifest and the icons) in a cache of
// its own, so that the page installs to a home screen and plays with the
// network off; what the page fetches only when it is used (the program with
// the computer, the perfect level's table, the review's view) comes from
// the network then. Files come from the cache first. scripts/build-web.sh writes
// the version (a hash of those files) and the file list below: a new version
// of the page is a new worker, which fills a new cache, drops the old one
// and takes over the open pages, so the next visit runs the new page.
'use strict';

const kCache = 'brax-@VERSION@';
const kFiles = [@FILES@];  // './' is index.html

// The cache is opened once for every request the worker answers while it runs.
let opened = null;
function cached() {
  if (!opened) opened = caches.open(kCache);
  return opened;
}

// A file as the page already fetched it, from the browser's own cache, once
// the server has said that copy is still the file it has (a conditional
// request, answered "not modified" without the file), so that the first
// visit downloads nothing twice and an old copy never slips into a new version.
function fetchOnce(file) {
  return fetch(new Request(file, { cache: 'no-cache' })).then((response) => {
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    return response;
  });
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache)
    .then((cache) => Promise.all(kFiles.map((file) => fetchOnce(file).then((response) => cache.put(file, response)))))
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
