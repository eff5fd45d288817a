// The browser build's frame rate, the figure docs/performance.md gives for the browser: serves
// the page on loopback, opens it in headless Chromium with SwiftShader at 1280×720 (as the
// smoke test does) and counts the frames the page runs over a few seconds of each screen:
//   the main menu after its entrance, the privacy dialog accepted;
//   level 1's garage, the tutorials closed, the character walking in circles.
// A measurement, not a check: it prints the figures and fails only if a screen is not reached.
//
//   node bench/web_frames.mjs build/web/game [--seconds N] [--query KEY=VALUE] [--profile]
// --query adds to the page's address (render-scale=0.25, say); --profile samples the page's
// script in the garage and prints the functions that took the most of it (a build linked with
// --profiling-funcs names the game's own).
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
const extra = args.indexOf('--query') >= 0 ? `&${args[args.indexOf('--query') + 1]}` : '';
const site = `http://127.0.0.1:${server.address().port}/index.html?platform=desktop${extra}`;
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
const cdp = (cmd, params = {}) => browser.call('POST', `${browser.session}/goog/cdp/execute`, { cmd, params });
async function busy() {
  const reply = await cdp('Performance.getMetrics');
  const { metrics } = reply.value ?? reply;  // chromedriver wraps a CDP reply in `value`
  return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
}
// Frames the page ran over `seconds` of the wall clock, per second, and the share of that
// time the page's main thread ran script (the game's frames: wasm and its GL calls).
async function rate() {
  const b0 = await busy(), f0 = await command('scene'), t0 = Date.now();
  await sleep(seconds * 1000);
  const b1 = await busy(), f1 = await command('scene'), t1 = Date.now();
  const wall = (t1 - t0) / 1000;
  const frames = f1.frame - f0.frame;
  return `${(frames / wall).toFixed(1)} frames a second, the page's script ${(100 * (b1.ScriptDuration - b0.ScriptDuration) / wall).toFixed(0)} % of the time (${(1000 * (b1.ScriptDuration - b0.ScriptDuration) / Math.max(frames, 1)).toFixed(1)} ms a frame)`;
}

// The functions the page's script spent the most of `seconds` in, by their own time.
async function profile() {
  await cdp('Profiler.enable');
  await cdp('Profiler.setSamplingInterval', { interval: 200 });
  await cdp('Profiler.start');
  await sleep(seconds * 1000);
  const reply = await cdp('Profiler.stop');
  const { nodes, samples, timeDeltas } = reply.profile ?? reply.value.profile;
  const byId = new Map(nodes.map((n) => [n.id, n]));
  const self = new Map();
  samples.forEach((id, i) => {
    const name = byId.get(id).callFrame.functionName || '(anonymous)';
    self.set(name, (self.get(name) ?? 0) + (timeDeltas[i] ?? 0));
  });
  const total = [...self.values()].reduce((a, b) => a + b, 0);
  console.log('the page\'s script by function (own time):');
  for (const [name, us] of [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, 25)) {
    console.log(`  ${(100 * us / total).toFixed(1).padStart(5)} %  ${name}`);
  }
}

let failed = false;
try {
  await cdp('Performance.enable');
  await browser.go(site);
  for (const end = Date.now() + 60000; Date.now() < end; await sleep(200)) {
    if (await browser.run('return !!(window.gearyard && window.gearyard.ready());')) break;
  }
  await until('the menu', 'scene', (r) => r.active === 'MainMenu');
  await until('the privacy dialog', 'get Canvas/PrivacyPolicyDialog', (r) => r.activeInHierarchy, 10);
  await sleep(2500);  // the menu's entrance
  await until('the privacy dialog accepted', 'press Canvas/PrivacyPolicyDialog/Box/AcceptBtn', (r) => r.ok, 10);
  await sleep(500);
  console.log(`main menu: ${await rate()}`);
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
  console.log(`garage, walking: ${await rate()}`);
  if (args.includes('--profile')) await profile();
} catch (e) {
  console.error(`web_frames: ${e.message}`);
  failed = true;
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
