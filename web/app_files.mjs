// The web app's files and their types: what web/serve.mjs gives, and what the service worker
// keeps for offline play (web/stamp_worker.mjs writes this list into it). The game's build
// names its page index.*; the icons are drawn by the icon maker (src/app/icon_maker).
export const kAppFiles = {
  'index.html': 'text/html; charset=utf-8',
  'index.js': 'text/javascript; charset=utf-8',
  'index.wasm': 'application/wasm',  // the browser compiles a module as it streams in only with this type
  'index.data': 'application/octet-stream',
  'manifest.webmanifest': 'application/manifest+json',
  'gearyard-192.png': 'image/png',
  'gearyard-512.png': 'image/png',
  'gearyard-maskable-512.png': 'image/png',
};

// The worker itself is never among the files it keeps: the browser asks the server for it
// on each visit, which is how a new build is found.
export const kWorkerFile = 'service_worker.js';
export const kWorkerType = 'text/javascript; charset=utf-8';
