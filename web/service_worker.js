// The web app's service worker. web/stamp_worker.mjs writes the build above these lines:
// self.GEARYARD_BUILD = { version, files }.
//
// A first visit keeps every file of the build in a cache named by its version; from then on
// the page, the game's code and data come from that cache, so the game starts without a
// network. A visit after a new build installs the new build's worker beside the old one,
// which downloads the new files into a cache of its own and waits: the page offers to reload
// into it (shell.html), since taking over in the middle of a level would cost the player the
// level. Once it takes over, the old build's cache is deleted. Saves are the page's, in
// IndexedDB; the worker never touches them.
const { version, files } = self.GEARYARD_BUILD;
const kPrefix = 'gearyard-build-';
const kCache = kPrefix + version;
const kScope = new URL('./', self.location.href);

// The same hash as web/stamp_worker.mjs's buildVersion: over each file's name, length and
// bytes, in the list's order.
async function buildVersion(bodies) {
  const parts = [];
  const encoder = new TextEncoder();
  for (let i = 0; i < files.length; ++i) {
    parts.push(encoder.encode(`${files[i]}\n${bodies[i].byteLength}\n`), new Uint8Array(bodies[i]));
  }
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await new Blob(parts).arrayBuffer()));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('').slice(0, 16);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    // From the server, never from the browser's HTTP cache, which may hold the old build's.
    const responses = await Promise.all(files.map(async (name) => {
      const response = await fetch(new Request(new URL(name, kScope), { cache: 'reload' }));
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      return response;
    }));
    // A server caught in the middle of a new build's copy would give files of two builds:
    // then this worker stays out, and the next visit tries again.
    const bodies = await Promise.all(responses.map((r) => r.clone().arrayBuffer()));
    const got = await buildVersion(bodies);
    if (got !== version) throw new Error(`the server's files are build ${got}, not ${version}`);
    const cache = await caches.open(kCache);
    await Promise.all(files.map((name, i) => cache.put(new URL(name, kScope), responses[i])));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(kPrefix) && name !== kCache) await caches.delete(name);
    }
    // The page that installed the first worker is played from the cache at once.
    await self.clients.claim();
  })());
});

// The page's "reload into the new version".
self.addEventListener('message', (event) => {
  if (event.data === 'gearyard-update') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== kScope.origin || !url.pathname.startsWith(kScope.pathname)) return;
  // The page's address carries its settings in the query (?platform=...): the file is the path's.
  const name = url.pathname.slice(kScope.pathname.length) || 'index.html';
  if (!files.includes(name)) return;  // anything else (the analytics' posts) goes out as it would
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    return (await cache.match(new URL(name, kScope))) || fetch(request);
  })());
});
