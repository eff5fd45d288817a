// Writes the web app's service worker into a build folder: web/service_worker.js with the
// build's version and file list above it. The version is a hash of the files the worker
// keeps, so each new build has a cache of its own and the worker replaces the old one.
//   node web/stamp_worker.mjs DIR    (the build runs it after each link of the page)
import { createHash } from 'node:crypto';
import { readFileSync, renameSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { kAppFiles, kWorkerFile } from './app_files.mjs';

const kTemplate = join(dirname(fileURLToPath(import.meta.url)), 'service_worker.js');

// The hash over each file's name, length and bytes, in the list's order; the worker checks
// what it downloads against it the same way (buildVersion in service_worker.js).
export function buildVersion(read) {
  const hash = createHash('sha256');
  for (const name of Object.keys(kAppFiles)) {
    const bytes = read(name);
    hash.update(`${name}\n${bytes.length}\n`);
    hash.update(bytes);
  }
  return hash.digest('hex').slice(0, 16);
}

export function stampWorker(dir) {
  const version = buildVersion((name) => readFileSync(join(dir, name)));
  const build = { version, files: Object.keys(kAppFiles) };
  const text = `self.GEARYARD_BUILD = ${JSON.stringify(build)};\n${readFileSync(kTemplate, 'utf8')}`;
  // Written whole, then renamed: a server never gives half a worker.
  const file = join(dir, kWorkerFile);
  writeFileSync(`${file}.part`, text);
  renameSync(`${file}.part`, file);
  return version;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node web/stamp_worker.mjs DIR');
    process.exit(2);
  }
  try {
    console.log(`service worker for build ${stampWorker(dir)}`);
  } catch (e) {
    console.error(`stamp_worker: ${e.message}`);
    process.exit(1);
  }
}
