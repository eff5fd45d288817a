// Serves the browser build on loopback only: `node web/serve.mjs DIR [PORT]` prints the URL
// to open and serves until stopped. The smoke test imports serve() for a port of its own.
//
// Only the page's own files are served, by name: the build folder also holds the build's
// cache, its compile commands, libraries and test programs, none of them anyone's business.
// Each is opened without following a symbolic link, so a link in the folder reaches nothing
// outside it.
import { constants } from 'node:fs';
import { createServer } from 'node:http';
import { open } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { brotliCompressSync, constants as zlib, gzipSync } from 'node:zlib';

import { kAppFiles, kWorkerFile, kWorkerType } from './app_files.mjs';

// The page's files and their types: the web app's, and its service worker.
const kPageFiles = { ...kAppFiles, [kWorkerFile]: kWorkerType };

// The file's bytes and change time, or null when it is not a regular file of its own (a
// link, a folder, missing).
async function readPageFile(file) {
  let handle;
  try {
    handle = await open(file, constants.O_RDONLY | constants.O_NOFOLLOW | constants.O_NONBLOCK);
    const info = await handle.stat();
    if (!info.isFile()) return null;
    return { body: await handle.readFile(), mtimeMs: info.mtimeMs };
  } catch {
    return null;
  } finally {
    await handle?.close();
  }
}

// Each file is compressed once per encoding until it changes (a rebuild). Brotli, where the
// browser takes it, packs the data file's models 2.5 times smaller than gzip for the same
// time (quality 6: a fifth of a second for the 17 MB data file).
const packed = new Map();
const kEncoders = {
  br: (body) => brotliCompressSync(body, {
    params: { [zlib.BROTLI_PARAM_QUALITY]: 6, [zlib.BROTLI_PARAM_SIZE_HINT]: body.length },
  }),
  gzip: (body) => gzipSync(body, { level: 6 }),
};
function compressed(file, encoding, body, mtimeMs) {
  const key = `${encoding} ${file}`;
  const known = packed.get(key);
  if (known && known.mtimeMs === mtimeMs) return known.body;
  const entry = { mtimeMs, body: kEncoders[encoding](body) };
  packed.set(key, entry);
  return entry.body;
}

// `onPost(path, body)`, when given, takes the POSTs (a test's stand-in for a server the game
// reports to) and returns the status to answer; `onGet(path)` hears of each GET or HEAD.
export function serve(dir, port = 0, { onPost = null, onGet = null } = {}) {
  const root = resolve(dir);
  const server = createServer(async (req, res) => {
    if (req.method === 'POST') {
      if (!onPost) {
        res.writeHead(405).end();
        return;
      }
      const chunks = [];
      for await (const chunk of req) chunks.push(chunk);
      res.writeHead(onPost(req.url, Buffer.concat(chunks).toString('utf8'))).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    onGet?.(path);
    if (path === '/') path = '/index.html';
    const name = path.slice(1);
    const type = Object.hasOwn(kPageFiles, name) ? kPageFiles[name] : null;
    const file = type && join(root, name);
    const found = file && (await readPageFile(file));
    if (!found) {
      res.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding' };
    let body = found.body;
    // A phone on the same network downloads the game's 23 MB as about 6 MB gzipped, 3 MB as brotli.
    const accepted = req.headers['accept-encoding'] || '';
    const encoding = /\bbr\b/.test(accepted) ? 'br' : /\bgzip\b/.test(accepted) ? 'gzip' : null;
    if (encoding) {
      body = compressed(file, encoding, body, found.mtimeMs);
      headers['Content-Encoding'] = encoding;
    }
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir, port = '8080'] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node web/serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const server = await serve(dir, Number(port));
  console.log(`Gearyard is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
}
