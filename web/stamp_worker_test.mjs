// The service worker's stamp: its version follows every file the worker keeps and nothing
// else, the worker names those files, and a build missing one gets no worker.
// Run: node web/stamp_worker_test.mjs
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync, unlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import test from 'node:test';
import vm from 'node:vm';

import { kAppFiles, kWorkerFile } from './app_files.mjs';
import { stampWorker } from './stamp_worker.mjs';

// The build the stamped worker declares, read as the browser would run its first line.
function declared(dir) {
  const self = {};
  const text = readFileSync(join(dir, kWorkerFile), 'utf8');
  vm.runInNewContext(text.slice(0, text.indexOf('\n')), { self });
  return JSON.parse(JSON.stringify(self.GEARYARD_BUILD));  // out of the script's own realm
}

test('the version follows the kept files', () => {
  const dir = mkdtempSync(join(tmpdir(), 'gearyard-stamp-'));
  try {
    for (const name of Object.keys(kAppFiles)) writeFileSync(join(dir, name), `${name} of the first build`);
    const first = stampWorker(dir);
    assert.match(first, /^[0-9a-f]{16}$/);
    assert.deepEqual(declared(dir), { version: first, files: Object.keys(kAppFiles) });
    assert.ok(!existsSync(join(dir, `${kWorkerFile}.part`)));
    // Stamped again, unchanged: the same cache; a file beside the build changes nothing.
    writeFileSync(join(dir, 'CMakeCache.txt'), 'changed');
    assert.equal(stampWorker(dir), first);
    // Any kept file changed, or its bytes moved to another, is a new build.
    const seen = new Set([first]);
    for (const [name, bytes] of [['index.wasm', 'wasm of the second build'], ['index.data', 'x'], ['gearyard-512.png', '']]) {
      writeFileSync(join(dir, name), bytes);
      const version = stampWorker(dir);
      assert.ok(!seen.has(version), `${name} changed the version`);
      assert.equal(declared(dir).version, version);
      seen.add(version);
    }
    writeFileSync(join(dir, 'index.js'), 'ab');
    writeFileSync(join(dir, 'index.html'), 'c');
    const split = stampWorker(dir);
    writeFileSync(join(dir, 'index.js'), 'a');
    writeFileSync(join(dir, 'index.html'), 'bc');
    assert.notEqual(stampWorker(dir), split);
    // A build without one of its files is refused, and the last worker stays as it was.
    const before = readFileSync(join(dir, kWorkerFile), 'utf8');
    unlinkSync(join(dir, 'manifest.webmanifest'));
    assert.throws(() => stampWorker(dir), /manifest\.webmanifest/);
    assert.equal(readFileSync(join(dir, kWorkerFile), 'utf8'), before);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
