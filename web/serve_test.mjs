// The browser build's server: only the page's own files, and none through a symbolic link.
// A build folder in miniature: the page's files, the build's cache beside them, and links
// under the page's names that lead out of the folder. Run: node web/serve_test.mjs
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import test from 'node:test';

import { serve } from './serve.mjs';

test('serves the page and refuses the rest of the build folder', async () => {
  const top = mkdtempSync(join(tmpdir(), 'gearyard-serve-'));
  const dir = join(top, 'game');
  mkdirSync(dir);
  writeFileSync(join(dir, 'index.html'), '<!doctype html>page');
  writeFileSync(join(dir, 'index.wasm'), 'wasm');
  writeFileSync(join(dir, 'manifest.webmanifest'), '{}');
  writeFileSync(join(dir, 'service_worker.js'), '// worker');
  writeFileSync(join(dir, 'gearyard-192.png'), 'png');
  writeFileSync(join(dir, 'gearyard-16.png'), 'png');
  writeFileSync(join(dir, 'CMakeCache.txt'), 'GEARYARD_WEB_PREFIX=/secret');
  writeFileSync(join(dir, 'compile_commands.json'), '[]');
  writeFileSync(join(top, 'outside.txt'), 'outside');
  mkdirSync(join(dir, 'src'));
  writeFileSync(join(dir, 'src', 'index.js'), 'source');
  symlinkSync(join(top, 'outside.txt'), join(dir, 'index.js'));
  symlinkSync('/etc/passwd', join(dir, 'index.data'));
  const server = await serve(dir, 0);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const get = async (path, headers = {}) => {
    const res = await fetch(origin + path, { headers });
    return { status: res.status, type: res.headers.get('content-type'), body: await res.text() };
  };
  try {
    const cases = [
      ['/', 200, '<!doctype html>page'],
      ['/index.html?platform=desktop', 200, '<!doctype html>page'],
      ['/index.wasm', 200, 'wasm'],
      ['/manifest.webmanifest', 200, '{}'],
      ['/service_worker.js', 200, '// worker'],
      ['/gearyard-192.png', 200, 'png'],
      ['/gearyard-16.png', 404],  // the desktop's sizes are not the web app's
      ['/CMakeCache.txt', 404],
      ['/compile_commands.json', 404],
      ['/src/index.js', 404],
      ['/index.js', 404],   // a link to a file beside the folder
      ['/index.data', 404], // a link to a file of the system
      ['/../outside.txt', 404],
      ['/%2e%2e/outside.txt', 404],
      ['/index.html/', 404],
      ['/missing.html', 404],
    ];
    for (const [path, status, body] of cases) {
      const got = await get(path);
      assert.equal(got.status, status, path);
      if (body !== undefined) assert.equal(got.body, body, path);
    }
    for (const [path, type] of [
      ['/index.wasm', 'application/wasm'],
      ['/manifest.webmanifest', 'application/manifest+json'],
      ['/service_worker.js', 'text/javascript; charset=utf-8'],
      ['/gearyard-192.png', 'image/png'],
    ]) {
      assert.equal((await get(path)).type, type, path);
    }
    // Compressed where the browser takes it, brotli before gzip: fetch unpacks it again.
    for (const [accepts, encoding] of [['gzip', 'gzip'], ['gzip, deflate, br', 'br'], ['identity', null]]) {
      const res = await fetch(origin + '/index.html', { headers: { 'accept-encoding': accepts } });
      assert.equal(res.headers.get('content-encoding'), encoding, accepts);
      assert.equal(await res.text(), '<!doctype html>page', accepts);
    }
  } finally {
    server.close();
    rmSync(top, { recursive: true, force: true });
  }
});
