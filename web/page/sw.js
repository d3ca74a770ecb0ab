// The page's service worker: every file of the page kept in a cache named
// after this build, so that the lesson starts with no network after the
// first visit. The build writes the list below (web/offline/stamp.mjs);
// a changed file gives a new version, hence a changed worker, which the
// browser installs on the next visit beside the old one.
const version = 'unstamped';
const files = {};

const prefix = 'inscribed-angle-';
// Copies of the page in other folders of one server share its caches.
const cacheName = `${prefix}${version}@${self.registration.scope}`;
const ownCache = (name) => name.startsWith(prefix) && name.endsWith(`@${self.registration.scope}`);

self.addEventListener('install', (event) => {
  // Each file is checked against the build's digest: a folder caught half
  // copied fails the install, and the old version stays.
  event.waitUntil(
    caches.open(cacheName).then((cache) =>
      Promise.all(
        Object.entries(files).map(([path, integrity]) =>
          fetch(new Request(path, { cache: 'no-cache', integrity })).then((response) => {
            if (!response.ok) throw new Error(`${path}: ${response.status}`);
            return cache.put(path, response);
          }),
        ),
      ),
    ),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => ownCache(n) && n !== cacheName).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// The page asks for a waiting version to take over while nothing was done
// on it yet (js/offline.js).
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // Any address of the folder (with a query, say) is the page itself.
  const key = request.mode === 'navigate' ? 'index.html' : request;
  event.respondWith(
    caches
      .open(cacheName)
      .then((cache) => cache.match(key, { ignoreSearch: request.mode === 'navigate' }))
      .then((hit) => hit ?? fetch(request)),
  );
});
