// The browser build's smoke test: serves the page on loopback, opens it in headless Chromium
// through chromedriver (Debian's chromium and chromium-driver, found on PATH or in $CHROMIUM
// and $CHROMEDRIVER), and plays as a player would:
//   the splash into the menu; PLAY pressed by the pointer, the privacy dialog accepted, level 1
//   picked and started by the pointer; level 1 played by the autopilot through the page's
//   driver hook; then the page reloaded, which must keep the coins the level paid, reloaded
//   again with the network cut (the service worker's copy plays), and a second tab, which
//   waits until the first is closed. The web app's manifest and installability as the
//   browser judges them. Then a phone held upright, pressed with a finger, a browser without
//   WebGL 2, and a new build served over an old one, which the page offers to reload into.
// It checks the console, the driver's replies and a screenshot of each step, and writes the
// screenshots into the folder given by --shots (default: a temporary folder).
//
//   node web/smoke/smoke.mjs build/web/game [--shots DIR] [--only VISIT]
// (--only desktopVisit, phoneVisit, noWebGlVisit or updateVisit runs that visit alone.)
import { Browser } from './webdriver.mjs';
import { execFileSync } from 'node:child_process';
import { appendFileSync, copyFileSync, mkdtempSync, mkdirSync, existsSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { inflateSync } from 'node:zlib';
import { serve } from '../serve.mjs';
import { kAppFiles, kWorkerFile } from '../app_files.mjs';
import { stampWorker } from '../stamp_worker.mjs';

const args = process.argv.slice(2);
const dir = args[0];
const shotsAt = args.indexOf('--shots');
const onlyAt = args.indexOf('--only');
const only = onlyAt >= 0 ? args[onlyAt + 1] : null;
const shots = shotsAt >= 0 ? resolve(args[shotsAt + 1]) : mkdtempSync(join(tmpdir(), 'gearyard-web-'));
if (!dir || !existsSync(join(dir, 'index.html'))) {
  console.error('usage: node web/smoke/smoke.mjs BUILD_DIR [--shots DIR] [--only VISIT]  (BUILD_DIR holds index.html)');
  process.exit(2);
}
mkdirSync(shots, { recursive: true });

function find(variable, names, pkg) {
  if (process.env[variable]) return process.env[variable];
  for (const name of names) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error(`no ${names[0]} on PATH (Debian: apt-get install ${pkg}), nor in $${variable}`);
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

// Distinct colours in a PNG's pixels (a blank or one-colour canvas has a handful). The rows
// are unfiltered as PNG decoders do (8-bit RGB or RGBA, as the browser writes them).
function colourCount(file) {
  const png = readFileSync(file);
  let at = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (at < png.length) {
    const len = png.readUInt32BE(at);
    const kind = png.toString('latin1', at + 4, at + 8);
    const data = png.subarray(at + 8, at + 8 + len);
    if (kind === 'IHDR') { width = data.readUInt32BE(0); height = data.readUInt32BE(4); type = data[9]; }
    if (kind === 'IDAT') idat.push(data);
    at += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3;
  const raw = inflateSync(Buffer.concat(idat));
  const rowBytes = width * bpp;
  let prev = Buffer.alloc(rowBytes);
  const seen = new Set();
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (rowBytes + 1)];
    const row = Buffer.from(raw.subarray(y * (rowBytes + 1) + 1, (y + 1) * (rowBytes + 1)));
    for (let i = 0; i < rowBytes; ++i) {
      const a = i >= bpp ? row[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = (row[i] + add) & 255;
    }
    if (y % 8 === 0) {
      for (let x = 0; x < width; x += 5) seen.add((row[x * bpp] << 16) | (row[x * bpp + 1] << 8) | row[x * bpp + 2]);
    }
    prev = row;
  }
  return seen.size;
}

// The game's analytics are sent to this server too: a POST through the browser's fetch.
const reports = [];
let served = [];
const server = await serve(dir, 0, {
  onPost: (path, body) => {
    reports.push({ path, body });
    return 204;
  },
  onGet: (path) => served.push(path),
});
const origin = `http://127.0.0.1:${server.address().port}`;
const site = `${origin}/index.html`;
// The server gives the page's files and nothing else of the build folder.
for (const path of ['/CMakeCache.txt', '/compile_commands.json', '/libgearyard_engine.a']) {
  const res = await fetch(origin + path);
  check(res.status === 404, `the server refuses ${path} (${res.status})`);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const tools = {
  chromedriver: find('CHROMEDRIVER', ['chromedriver'], 'chromium-driver'),
  chromium: find('CHROMIUM', ['chromium', 'chromium-browser'], 'chromium'),
  // Software WebGL2 (SwiftShader) in a machine without a GPU; nothing reaches out of it.
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
};
let lines = [];

// What every visit does with its browser: driver commands, waits, pointer presses, pictures.
function visitOf(browser) {
  const command = (line) => browser.run('return window.gearyard.command(arguments[0]);', line);
  const ready = async () => {
    for (const until = Date.now() + 60000; Date.now() < until; await sleep(200)) {
      if (await browser.run('return !!(window.gearyard && window.gearyard.ready());')) return true;
    }
    return false;
  };
  const output = async () => browser.run('return window.gearyard ? window.gearyard.lines.slice() : [];');
  // Polls a driver reply until `ok` holds, for at most `seconds` of real time.
  const waitFor = async (what, line, ok, seconds) => {
    const until = Date.now() + seconds * 1000;
    let reply;
    while (Date.now() < until) {
      reply = await command(line);
      if (ok(reply)) {
        check(true, what);
        return reply;
      }
      await sleep(200);
    }
    check(false, `${what} (last reply: ${JSON.stringify(reply)})`);
    return null;
  };
  // `where` answers in the canvas's own coordinates; the page may put the canvas below a bar.
  const pointerPress = async (path, touch = false) => {
    const where = await command(`where ${path}`);
    if (!check(where.ok, `${path} is on screen`)) return;
    const [left, top] = await browser.run('var r = Module.canvas.getBoundingClientRect(); return [r.left, r.top];');
    await browser.click(left + where.center[0], top + where.center[1], touch);
    await sleep(300);
  };
  const shot = async (name) => {
    const file = join(shots, name);
    writeFileSync(file, await browser.screenshot());
    check(colourCount(file) > 20, `${name} shows a picture`);
    return file;
  };
  // Until the service worker controls the page and its cache holds the build: the caches'
  // names, or null after a minute.
  const keptOffline = async () => {
    for (const until = Date.now() + 60000; Date.now() < until; await sleep(300)) {
      const names = await browser.run(`return navigator.serviceWorker.ready.then(function(r) {
        if (!navigator.serviceWorker.controller || !r.active || r.active.state !== 'activated') return null;
        return caches.keys(); });`);
      if (names && names.length) return names;
    }
    return null;
  };
  return { command, ready, output, waitFor, pointerPress, shot, keptOffline };
}

// The cache a build's worker keeps its files in (web/service_worker.js names it).
const cacheOf = (folder) => {
  const text = readFileSync(join(folder, kWorkerFile), 'utf8');
  return `gearyard-build-${JSON.parse(text.slice(text.indexOf('{'), text.indexOf(';\n'))).version}`;
};
const cdp = (browser, cmd, params = {}) => browser.call('POST', `${browser.session}/goog/cdp/execute`, { cmd, params });
const gameErrors = (lines) => lines.filter((l) => l.startsWith('pageerror') || /^error: /.test(l) || l.includes('Aborted('));

// A desktop browser, 1280×720, with a mouse: the menu, level 1 and a reload.
async function desktopVisit(browser) {
  const { command, ready, output, waitFor, pointerPress, shot, keptOffline } = visitOf(browser);
  const base = `${site}?platform=desktop&set=${encodeURIComponent(`analytics.endpoint=${origin}/analytics`)}`;
  await browser.go(base);
  check(await ready(), 'the page started the game (WebGL2 context, save folder read)');
  // The first visit installs the web app: its worker keeps the build for offline play.
  const keptCaches = await keptOffline();
  check(JSON.stringify(keptCaches) === JSON.stringify([cacheOf(dir)]),
        `the service worker keeps the build in its cache (${JSON.stringify(keptCaches)})`);
  const manifest = await cdp(browser, 'Page.getAppManifest');
  const parsed = JSON.parse(manifest.data || '{}');
  check(manifest.errors.length === 0 && parsed.name === 'Gearyard' && parsed.display === 'fullscreen',
        `the manifest has no errors (${JSON.stringify(manifest.errors)}, ${manifest.url})`);
  const installability = await cdp(browser, 'Page.getInstallabilityErrors');
  check(installability.installabilityErrors.length === 0,
        `the browser finds the web app installable (${JSON.stringify(installability.installabilityErrors)})`);
  await waitFor('the menu comes after the splash', 'scene', (r) => r.active === 'MainMenu', 60);
  lines = await output();
  check(lines.some((l) => l.includes("scene 'MainMenu' loaded")), "the game's output says: scene 'MainMenu' loaded");
  await sleep(2500);  // the menu's entrance
  // How fast the page runs the game here (a figure for the README, not a check).
  const f0 = await command('scene'), t0 = Date.now();
  await sleep(2000);
  const f1 = await command('scene'), t1 = Date.now();
  console.log(`     the menu runs at ${((f1.frame - f0.frame) / ((t1 - t0) / 1000)).toFixed(0)} frames a second`);
  await waitFor('the privacy dialog is up on a first run', 'get Canvas/PrivacyPolicyDialog', (r) => r.activeInHierarchy, 10);
  await shot('web-privacy.png');
  await pointerPress('Canvas/PrivacyPolicyDialog/Box/AcceptBtn');
  // The browser keeps a page's sound off until its first click or touch; the game's turns on then.
  const audio = await browser.run('return Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none";');
  check(audio === 'running', `the first click turns the sound on (${audio})`);
  await waitFor('ACCEPT closes it', 'get Canvas/PrivacyPolicyDialog', (r) => r.ok && !r.activeInHierarchy, 10);
  // MORE GAMES opens the store's page in a tab of its own (which this closed machine cannot load).
  // The new tab comes to the front, which hides the game's (and holds its frames): it is
  // closed again, as a player coming back would.
  const game = await browser.call('GET', `${browser.session}/window`);
  const tabs = await browser.call('GET', `${browser.session}/window/handles`);
  await pointerPress('Canvas/HomePanel/MoreGamesBtn');
  await sleep(500);
  const tabsAfter = await browser.call('GET', `${browser.session}/window/handles`);
  check(tabsAfter.length === tabs.length + 1, `MORE GAMES opens a new tab (${tabs.length} -> ${tabsAfter.length})`);
  for (const tab of tabsAfter.filter((t) => t !== game)) {
    await browser.call('POST', `${browser.session}/window`, { handle: tab });
    await browser.call('DELETE', `${browser.session}/window`);
  }
  await browser.call('POST', `${browser.session}/window`, { handle: game });
  // Whether the game is online is the browser's word: FREE COINS asks for a video while the
  // page is online, and says the connection is missing once the browser is offline.
  const offline = (on) => browser.call('POST', `${browser.session}/goog/cdp/execute`, {
    cmd: 'Network.emulateNetworkConditions',
    params: { offline: on, latency: 0, downloadThroughput: -1, uploadThroughput: -1 },
  });
  const noConnection = async () => ((await command('toast')).toasts || []).includes('No Internet Connction');
  await command('toast');
  await pointerPress('Canvas/HomePanel/FreeCoinsBtn');
  check(!(await noConnection()), 'online, FREE COINS does not say the connection is missing');
  await offline(true);
  await pointerPress('Canvas/HomePanel/FreeCoinsBtn');
  check(await noConnection(), 'offline, it says "No Internet Connction"');
  await offline(false);
  await pointerPress('Canvas/HomePanel/PlayBtn');
  await waitFor('PLAY opens the level list', 'get Canvas/LevelSelectionPanel', (r) => r.activeInHierarchy, 10);
  await sleep(800);
  await shot('web-levels.png');
  await pointerPress('Canvas/LevelSelectionPanel/LevelList/Content/1');
  await pointerPress('Canvas/LevelSelectionPanel/StartBtn');
  const garage = await waitFor('START loads the garage', 'scene', (r) => r.active === 'garage_scene' && !r.pending, 60);
  if (garage) console.log(`     scene: ${garage.active}`);
  await sleep(3000);
  await shot('web-garage-tutorial.png');
  // The two tutorials closed by the pointer, then the garage as the player sees it.
  await pointerPress('Canvas/TPControlsTutorial/Box/CloseBtn');
  await waitFor('the second tutorial follows the first', 'get Canvas/CraneControlstutorial', (r) => r.activeInHierarchy, 10);
  await pointerPress('Canvas/CraneControlstutorial/Box/CloseBtn');
  await waitFor('and closes', 'get Canvas/CraneControlstutorial', (r) => r.ok && !r.activeInHierarchy, 10);
  await sleep(1500);
  await shot('web-garage.png');
  // F12's picture is the player's download, not a file in the browser's storage.
  const downloads = mkdtempSync(join(tmpdir(), 'gearyard-downloads-'));
  await browser.downloadInto(downloads);
  await browser.key('\uE03C');
  let pictures = [];
  for (const until = Date.now() + 10000; Date.now() < until && pictures.length === 0; await sleep(200)) {
    pictures = readdirSync(downloads).filter((f) => /^screenshot-\d+\.png$/.test(f));
  }
  check(pictures.length === 1 && colourCount(join(downloads, pictures[0])) > 20,
        `F12 downloads the picture (${pictures.join(', ') || 'nothing'})`);
  const toasts = (await command('toast')).toasts || [];
  check(toasts.some((t) => t.startsWith('Screenshot downloaded: screenshot-')), `and says so (${JSON.stringify(toasts)})`);
  const copies = await browser.run('return FS.readdir("/data").concat(FS.readdir("/tmp")).filter(function(f) { return /^screenshot-/.test(f); });');
  check(copies.length === 0, `and keeps no copy in the page's files (${copies.join(', ')})`);
  const before = await command('pref get int coins');
  const played = await command('autopilot');
  check(played.ok && played.outcome === 'completed', `the autopilot finishes level 1 (${JSON.stringify(played)})`);
  await sleep(1500);
  await shot('web-complete.png');
  const after = await command('pref get int coins');
  check(after.value === before.value + 250, `level 1 pays 250 coins (${before.value} -> ${after.value})`);
  const unlocked = await command('pref get int UnlockLevel');
  // The page copies its saves to IndexedDB at most every half second: give it that, and more.
  await sleep(1500);
  const firstVisit = await output();
  await browser.reload();
  check(await ready(), 'the reloaded page started the game again');
  const kept = await command('pref get int coins');
  check(kept.value === after.value, `a reload keeps the coins (${kept.value})`);
  const keptLevel = await command('pref get int UnlockLevel');
  check(keptLevel.value === unlocked.value && unlocked.value === 2, `and the unlocked level (${keptLevel.value})`);
  await waitFor('the reloaded game reaches the menu', 'scene', (r) => r.active === 'MainMenu', 60);
  await sleep(1000);  // what the menu writes as it comes up is copied out before the next reload
  const reloaded = await output();
  // With the network cut the page, the game and its data come from the worker's cache, and
  // the saves from IndexedDB: the game starts and plays as before, and the server hears nothing.
  await offline(true);
  served = [];
  await browser.reload();
  check(await ready(), 'offline, a reload starts the game again');
  await waitFor('and it plays: the menu after the splash', 'scene', (r) => r.active === 'MainMenu', 60);
  await sleep(2500);  // the menu's entrance
  await pointerPress('Canvas/HomePanel/PlayBtn');
  await waitFor('PLAY opens the level list offline', 'get Canvas/LevelSelectionPanel', (r) => r.activeInHierarchy, 10);
  const offlineCoins = await command('pref get int coins');
  check(offlineCoins.value === after.value, `with the saved coins (${offlineCoins.value})`);
  // The browser itself may ask for the worker's script on a navigation, to look for a new
  // build (its update check, outside the page's network): that is no file the game needs.
  const asked = served.filter((path) => path !== '/service_worker.js');
  check(asked.length === 0, `and nothing the game needs asked of the server (${asked.join(', ')})`);
  const offlineLines = await output();
  await offline(false);
  // A second tab of the game waits while the first plays, and says why; once the first is
  // closed it starts, with the same saves.
  const second = await browser.call('POST', `${browser.session}/window/new`, { type: 'tab' });
  await browser.call('POST', `${browser.session}/window`, { handle: second.handle });
  await browser.go(base);
  let waiting = '';
  for (const until = Date.now() + 30000; Date.now() < until && !waiting.includes('another tab'); await sleep(200)) {
    waiting = await browser.run('return document.getElementById("status").textContent;');
  }
  check(waiting.includes('already open in another tab'), `a second tab says the game is open in another ("${waiting}")`);
  check(!(await browser.run('return window.gearyard.ready();')), 'and does not start while the first plays');
  await browser.call('POST', `${browser.session}/window`, { handle: game });
  await browser.call('DELETE', `${browser.session}/window`);
  await browser.call('POST', `${browser.session}/window`, { handle: second.handle });
  check(await ready(), 'the second tab starts once the first is closed');
  const secondKept = await command('pref get int coins');
  check(secondKept.value === after.value, `with the saved coins (${secondKept.value})`);
  // What the page has shown as done is in IndexedDB before the tab can go: the coins of a
  // purchase, committed by a frame, and the tab closed at once, well inside the half second
  // of the timed copies.
  const spent = secondKept.value - 500;
  await command(`pref set int coins ${spent}`);
  const setAt = (await command('scene')).frame;
  await browser.run(`return new Promise(function(done) {
    (function wait() { if (gearyard.command('scene').frame >= ${setAt} + 2) done(); else requestAnimationFrame(wait); })();
  });`);
  const secondLines = await output();
  const third = await browser.call('POST', `${browser.session}/window/new`, { type: 'tab' });
  await browser.call('DELETE', `${browser.session}/window`);
  await browser.call('POST', `${browser.session}/window`, { handle: third.handle });
  await browser.go(base);
  check(await ready(), 'a new tab starts once that one is closed');
  const closedKept = await command('pref get int coins');
  check(closedKept.value === spent, `and has the coins of a purchase made just before the close (${closedKept.value})`);
  lines = firstVisit.concat(reloaded, offlineLines, secondLines, await output());
  const errors = gameErrors(lines);
  check(errors.length === 0, `no error in the game's output${errors.length ? ': ' + errors.join(' | ') : ''}`);
  const events = reports.filter((r) => r.path === '/analytics').flatMap((r) => JSON.parse(r.body).events || []);
  check(events.some((e) => e.name === 'game_start'), `the analytics reached the server by the browser's fetch (${events.length} events)`);
}

// A phone held upright (a touch screen, 390×844 at twice the pixels): fingers press the game's
// buttons, and the page's own back button is the back key.
async function phoneVisit(browser) {
  const { command, ready, output, waitFor, pointerPress, shot } = visitOf(browser);
  await browser.go(`${site}?platform=desktop`);
  check(await ready(), 'the phone page started the game');
  await waitFor('the menu comes after the splash on the phone', 'scene', (r) => r.active === 'MainMenu', 60);
  await sleep(2500);
  const [barBottom, canvasTop] = await browser.run(
      'return [document.getElementById("bar").getBoundingClientRect().bottom, Module.canvas.getBoundingClientRect().top];');
  check(barBottom > 0 && canvasTop >= barBottom, `the back bar shows above the game, not over it (${barBottom}, ${canvasTop})`);
  await pointerPress('Canvas/PrivacyPolicyDialog/Box/AcceptBtn', true);
  await pointerPress('Canvas/HomePanel/PlayBtn', true);
  await waitFor('a finger on PLAY opens the level list', 'get Canvas/LevelSelectionPanel', (r) => r.activeInHierarchy, 10);
  await sleep(800);
  await shot('web-phone-levels.png');
  await command('toast');
  const [x, y, backWidth, backHeight] = await browser.run(
      'var r = document.getElementById("back").getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2, r.width, r.height];');
  check(backWidth >= 44 && backHeight >= 44, `the back button is a finger's target (${backWidth}×${backHeight} CSS px)`);
  await browser.click(x, y, true);
  await waitFor('the page\'s back button is the back key', 'toast', (r) => r.toasts && r.toasts.includes('Press Again to Exit'), 5);
  const errors = gameErrors(await output());
  check(errors.length === 0, `no error in the game's output on the phone${errors.length ? ': ' + errors.join(' | ') : ''}`);
}

// A player with a gamepad: the menu walked by the focus ring alone, then level 1's first job
// played with the pad's buttons and stick through the driver, as docs/automation.md's pad
// script plays it headless.
async function padVisit(browser) {
  const { command, ready, output, waitFor, shot } = visitOf(browser);
  const tap = async (button) => {
    for (const line of [`pad ${button} down`, 'frames 1', `pad ${button} up`, 'frames 1']) await command(line);
  };
  const key = async (name) => {
    await command(`key ${name}`);
    await command('frames 2');
  };
  const focused = async (path, what) => {
    const reply = await command('focus');
    check(reply.focus === path, `${what} (${JSON.stringify(reply.focus)})`);
  };
  // The left stick pushed toward a floor point in short pushes, as a thumb would, until the
  // button that `shows` names comes up: re-aimed before each push from where the player stands
  // and the way the camera looks, and let go between pushes, since real frames pass between
  // two commands in the browser and an open-loop push ends wherever they took it.
  const walkTo = async (x, z, shows, frames) => {
    for (let ran = 0; ran < frames; ran += 6) {
      if ((await command(`get ${shows}`)).activeInHierarchy) break;
      const at = (await command('get Player')).position;
      const cam = await command('camera');
      if (!at || !cam.target) break;
      const dx = x - at[0], dz = z - at[2];
      const fx = cam.target.centre[0] - cam.position[0], fz = cam.target.centre[2] - cam.position[2];
      const f = Math.hypot(fx, fz) || 1;
      // The stick's up is the camera's forward on the floor, its right the camera's right.
      const up = (dx * fx + dz * fz) / f, right = (dx * fz - dz * fx) / f;
      const n = Math.hypot(up, right) || 1;
      for (const line of [`pad leftx ${(right / n).toFixed(3)}`, `pad lefty ${(up / n).toFixed(3)}`, 'frames 6',
        'pad leftx 0', 'pad lefty 0']) {
        await command(line);
      }
    }
    await command('frames 10');
  };
  await browser.go(`${site}?platform=desktop`);
  check(await ready(), 'the pad page started the game');
  await waitFor('the menu comes after the splash for the pad', 'scene', (r) => r.active === 'MainMenu', 60);
  await waitFor('the privacy dialog is up for the pad', 'get Canvas/PrivacyPolicyDialog', (r) => r.activeInHierarchy, 10);
  // The menu's loading cover lies over the dialog at first: nothing can take the ring yet.
  await waitFor('the menu\'s loading cover goes', 'get Canvas/Loading1', (r) => r.ok && !r.activeInHierarchy, 10);
  await key('tab');
  await key('tab');
  await focused('Canvas/PrivacyPolicyDialog/Box/AcceptBtn', 'Tab walks the privacy dialog to ACCEPT');
  await tap('a');
  await waitFor('A on ACCEPT closes the dialog', 'get Canvas/PrivacyPolicyDialog', (r) => r.ok && !r.activeInHierarchy, 5);
  await key('tab');
  await focused('Canvas/HomePanel/PlayBtn', 'the ring starts on PLAY');
  await tap('a');
  await waitFor('A on PLAY opens the level list', 'get Canvas/LevelSelectionPanel', (r) => r.activeInHierarchy, 10);
  await command('step 1');
  await tap('dpdown');
  await tap('dpleft');
  await focused('Canvas/LevelSelectionPanel/LevelList/Content/1', 'the D-pad reaches level 1');
  await tap('a');
  await tap('dpdown');
  await focused('Canvas/LevelSelectionPanel/StartBtn', 'and START');
  await shot('web-pad-focus.png');
  await tap('a');
  await waitFor('A on START opens the garage', 'scene', (r) => r.active === 'garage_scene', 20);
  await command('frames 1');
  for (const tutorial of ['TPControlsTutorial', 'CraneControlstutorial']) {
    await key('tab');
    await focused(`Canvas/${tutorial}/Box/CloseBtn`, `the ring is on ${tutorial}'s close button`);
    await tap('a');
  }
  await walkTo(-10.5, 7.9, 'Canvas/PickSmallBtn', 600);  // the first wheel's pick point
  await waitFor('the left stick walks to the first wheel', 'get Canvas/PickSmallBtn', (r) => r.activeInHierarchy, 2);
  await tap('a');
  const carrying = await command('anim Player');
  check(carrying.bools && carrying.bools.SmallObjwalk, `A picks it up (${JSON.stringify(carrying.bools)})`);
  await walkTo(1.35, 3.1, 'Canvas/DropBtn', 600);  // its drop point at the car
  await waitFor('and carries it to the car', 'get Canvas/DropBtn', (r) => r.activeInHierarchy, 2);
  await tap('a');
  await command('step 3');
  await waitFor('A drops it and it is fitted', 'get CarAssemble/FirstCar/CarPart0', (r) => r.activeInHierarchy, 2);
  await shot('web-pad-job.png');
  const errors = (await output()).filter((l) => l.startsWith('pageerror') || /^error: /.test(l) || l.includes('Aborted('));
  check(errors.length === 0, `no error in the game's output with the pad${errors.length ? ': ' + errors.join(' | ') : ''}`);
}

// A browser without WebGL 2: the page says why the game cannot start instead of staying blank.
async function noWebGlVisit(browser) {
  await browser.go(`${site}?platform=desktop`);
  let status = '';
  for (const until = Date.now() + 30000; Date.now() < until && !status.includes('could not start'); await sleep(200)) {
    status = await browser.run('return document.getElementById("status").textContent;');
  }
  check(status.includes('could not start') && status.includes('WebGL 2'), `without WebGL the page says so ("${status}")`);
}

// A new build over an old one: a player's first visit keeps the old build; the server then
// has a new one (the same game, its code a few bytes longer, the worker stamped anew as the
// build stamps it). The next visit plays the old build and offers to reload into the new
// one; the reload plays the new build from its cache, the old cache is gone, the saves stay.
async function updateVisit(browser) {
  const { command, ready, output, waitFor, keptOffline } = visitOf(browser);
  const folder = mkdtempSync(join(tmpdir(), 'gearyard-update-'));
  for (const name of [...Object.keys(kAppFiles), kWorkerFile]) copyFileSync(join(dir, name), join(folder, name));
  const update = await serve(folder, 0);
  const page = `http://127.0.0.1:${update.address().port}/index.html?platform=desktop`;
  try {
    await browser.go(page);
    check(await ready(), 'the old build starts');
    const oldCache = cacheOf(folder);
    check(JSON.stringify(await keptOffline()) === JSON.stringify([oldCache]), `and is kept (${oldCache})`);
    // A new player's coins are set as the menu first comes up: the test's own come after.
    await waitFor('the old build reaches the menu', 'scene', (r) => r.active === 'MainMenu', 60);
    await sleep(2500);
    await command('pref set int coins 4321');
    await sleep(1500);  // the timed copy of the saves to IndexedDB
    // A custom section at the end of a module changes its bytes, not what it does.
    const tag = Buffer.from('build');
    const payload = Buffer.from(String(Date.now()).padStart(16, '0'));
    appendFileSync(join(folder, 'index.wasm'), Buffer.concat([Buffer.from([0, 1 + tag.length + payload.length, tag.length]), tag, payload]));
    stampWorker(folder);
    const newCache = cacheOf(folder);
    check(newCache !== oldCache, `the new build has a cache of its own (${newCache})`);
    await browser.go(page);
    check(await ready(), 'the next visit plays the old build at once');
    const oldCoins = await command('pref get int coins');
    check(oldCoins.value === 4321, `with the saves (${oldCoins.value})`);
    // Chromium looks again for a registration's worker only a minute after it last looked
    // (here: the first visit's install); a player's next visit comes later than that.
    let offered = false;
    for (const until = Date.now() + 150000; Date.now() < until && !offered; await sleep(300)) {
      offered = await browser.run('return gearyard.updateReady && !document.getElementById("update").hidden;');
    }
    const workers = await browser.run(`return navigator.serviceWorker.getRegistration().then(function(r) {
      return [r.installing, r.waiting, r.active].map(function(w) { return w ? w.state : null; }); });`);
    check(offered, `and offers to reload into the new one (workers installing, waiting, active: ${JSON.stringify(workers)})`);
    const [x, y] = await browser.run('var r = document.getElementById("update-reload").getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2];');
    const before = await browser.run('return performance.timeOrigin;');
    await browser.click(x, y);
    let reloaded = false;
    for (const until = Date.now() + 30000; Date.now() < until && !reloaded; await sleep(300)) {
      try {
        reloaded = (await browser.run('return performance.timeOrigin;')) !== before;
      } catch { /* the page is between two documents */ }
    }
    check(reloaded && (await ready()), 'Reload starts the game again');
    check(JSON.stringify(await keptOffline()) === JSON.stringify([newCache]),
          `from the new build's cache, the old one deleted (${JSON.stringify(await browser.run('return caches.keys();'))})`);
    const wasm = await browser.run('return fetch("index.wasm").then(function(r) { return r.arrayBuffer(); }).then(function(b) { return b.byteLength; });');
    check(wasm === statSync(join(folder, 'index.wasm')).size, `the page runs the new build's code (${wasm} bytes)`);
    check(!(await browser.run('return gearyard.updateReady;')), 'and offers no update again');
    const coins = await command('pref get int coins');
    check(coins.value === 4321, `the saves outlive the update (${coins.value})`);
    const errors = gameErrors(await output());
    check(errors.length === 0, `no error in the game's output across the update${errors.length ? ': ' + errors.join(' | ') : ''}`);
  } finally {
    update.close();
    rmSync(folder, { recursive: true, force: true });
  }
}

for (const [visit, size, extra] of [
  [desktopVisit, { width: 1280, height: 720 }, []],
  [phoneVisit, { width: 390, height: 844, phone: { width: 390, height: 844, pixelRatio: 2 } }, []],
  [noWebGlVisit, { width: 800, height: 600 }, ['--disable-webgl']],
  [padVisit, { width: 1280, height: 720 }, []],
  [updateVisit, { width: 1280, height: 720 }, []],
]) {
  if (only && visit.name !== only) continue;
  let browser;
  try {
    browser = await Browser.open({ ...tools, ...size, args: [...tools.args, ...extra] });
    await visit(browser);
  } catch (e) {
    check(false, `${visit.name} ran to its end: ${e.message}`);
  } finally {
    if (browser) await browser.close();
  }
}
server.close();
console.log(`screenshots: ${shots}`);
if (failures.length) {
  console.log("--- the game's output:");
  for (const l of lines.slice(-60)) console.log(`  ${l}`);
  process.exit(1);
}
