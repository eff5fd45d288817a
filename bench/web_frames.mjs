// The browser build's frame rate, the figure docs/performance.md gives for the browser: serves
// the page on loopback, opens it in headless Chromium with SwiftShader at 1280×720 (as the
// smoke test does) and counts the frames the page runs over a few seconds of each screen:
//   the main menu after its entrance, the privacy dialog accepted;
//   level 1's garage, the tutorials closed, the character walking in circles.
// A measurement, not a check: it prints the figures and fails only if a screen is not reached.
//
//   node bench/web_frames.mjs build/web/game [--seconds N]
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from '../web/serve.mjs';
import { Browser } from '../web/smoke/webdriver.mjs';

const args = process.argv.slice(2);
const dir = args[0];
const secondsAt = args.indexOf('--seconds');
const seconds = secondsAt >= 0 ? Number(args[secondsAt + 1]) : 4;
if (!dir || !existsSync(join(dir, 'index.html')) || !(seconds > 0)) {
  console.error('usage: node bench/web_frames.mjs BUILD_DIR [--seconds N]  (BUILD_DIR holds index.html)');
  process.exit(2);
}
const which = (name, pkg) => {
  try {
    return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
  } catch {
    throw new Error(`no ${name} on PATH (Debian: apt-get install ${pkg})`);
  }
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const server = await serve(dir, 0, {});
const site = `http://127.0.0.1:${server.address().port}/index.html?platform=desktop`;
const browser = await Browser.open({
  chromedriver: process.env.CHROMEDRIVER || which('chromedriver', 'chromium-driver'),
  chromium: process.env.CHROMIUM || which('chromium', 'chromium'),
  width: 1280,
  height: 720,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run'],
});
const command = (line) => browser.run('return window.gearyard.command(arguments[0]);', line);
async function until(what, line, ok, limit = 60) {
  for (const end = Date.now() + limit * 1000; Date.now() < end; await sleep(200)) {
    const reply = await command(line).catch(() => null);
    if (reply && ok(reply)) return reply;
  }
  throw new Error(`${what}: not reached in ${limit} s`);
}
// Frames the page ran over `seconds` of the wall clock, per second.
async function rate() {
  const f0 = await command('scene'), t0 = Date.now();
  await sleep(seconds * 1000);
  const f1 = await command('scene'), t1 = Date.now();
  return (f1.frame - f0.frame) / ((t1 - t0) / 1000);
}

let failed = false;
try {
  await browser.go(site);
  for (const end = Date.now() + 60000; Date.now() < end; await sleep(200)) {
    if (await browser.run('return !!(window.gearyard && window.gearyard.ready());')) break;
  }
  await until('the menu', 'scene', (r) => r.active === 'MainMenu');
  await until('the privacy dialog', 'get Canvas/PrivacyPolicyDialog', (r) => r.activeInHierarchy, 10);
  await sleep(2500);  // the menu's entrance
  await until('the privacy dialog accepted', 'press Canvas/PrivacyPolicyDialog/Box/AcceptBtn', (r) => r.ok, 10);
  await sleep(500);
  console.log(`main menu: ${(await rate()).toFixed(1)} frames a second`);
  await until('the play button', 'press Canvas/HomePanel/PlayBtn', (r) => r.ok, 10);
  await command('ads finish');  // an interstitial, where the platform shows one
  await until('the level list', 'get Canvas/LevelSelectionPanel', (r) => r.activeInHierarchy, 10);
  await until('level 1 picked', 'press Canvas/LevelSelectionPanel/LevelList/Content/1', (r) => r.ok, 10);
  await until('the level started', 'press Canvas/LevelSelectionPanel/StartBtn', (r) => r.ok, 10);
  await until('the garage', 'scene', (r) => r.active === 'garage_scene');
  await until('the walking tutorial', 'get Canvas/TPControlsTutorial', (r) => r.activeInHierarchy, 10);
  for (const line of ['press Canvas/TPControlsTutorial/Box/CloseBtn', 'press Canvas/CraneControlstutorial/Box/CloseBtn',
                      'down Canvas/TPControls/Pad/ForwardBtn', 'down Canvas/TPControls/Pad/RightBtn']) {
    await until(line, line, (r) => r.ok, 10);
  }
  await sleep(1000);
  console.log(`garage, walking: ${(await rate()).toFixed(1)} frames a second`);
} catch (e) {
  console.error(`web_frames: ${e.message}`);
  failed = true;
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
