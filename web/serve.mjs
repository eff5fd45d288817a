// Serves the browser build on loopback only: `node web/serve.mjs DIR [PORT]` prints the URL
// to open and serves until stopped. The smoke test imports serve() for a port of its own.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',  // the browser compiles a module as it streams in only with this type
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// Each file is compressed once until it changes (a rebuild).
const packed = new Map();
async function gzipped(file, body) {
  const { mtimeMs } = await stat(file);
  const known = packed.get(file);
  if (known && known.mtimeMs === mtimeMs) return known.body;
  const entry = { mtimeMs, body: gzipSync(body, { level: 6 }) };
  packed.set(file, entry);
  return entry.body;
}

// `onPost(path, body)`, when given, takes the POSTs (a test's stand-in for a server the game
// reports to) and returns the status to answer.
export function serve(dir, port = 0, { onPost = null } = {}) {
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
    if (path.endsWith('/')) path += 'index.html';
    // Only files under the build folder: a path that climbs out of it is not found.
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(404).end();
      return;
    }
    try {
      const headers = { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
      let body = await readFile(file);
      // A phone on the same network downloads the game's 6.7 MB as 2.7 MB.
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        body = await gzipped(file, body);
        headers['Content-Encoding'] = 'gzip';
      }
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      res.writeHead(404).end();
    }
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
