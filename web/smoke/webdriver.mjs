// A W3C WebDriver session on Debian's chromedriver (package chromium-driver), spoken over
// node's own fetch: just what the smoke test asks of a browser.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';

function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

export class Browser {
  // `phone`: {width, height, pixelRatio} emulates a touch screen of that size instead.
  static async open({ chromedriver, chromium, width, height, args = [], phone = null }) {
    const port = await freePort();
    const driver = spawn(chromedriver, [`--port=${port}`], { stdio: ['ignore', 'ignore', 'inherit'] });
    const browser = new Browser(driver, `http://127.0.0.1:${port}`);
    // chromedriver answers /status once it listens.
    for (let i = 0; ; ++i) {
      try {
        if ((await fetch(`${browser.base}/status`)).ok) break;
      } catch { /* not yet */ }
      if (i > 100) throw new Error('chromedriver did not start');
      await new Promise((r) => setTimeout(r, 100));
    }
    const chromeArgs = ['--headless=new', `--window-size=${width},${height}`, ...args];
    // Chromium refuses to start as root without it; a user's run keeps the sandbox.
    if (process.getuid?.() === 0) chromeArgs.push('--no-sandbox');
    const options = { binary: chromium, args: chromeArgs };
    if (phone) options.mobileEmulation = { deviceMetrics: { ...phone, touch: true } };
    const session = await browser.call('POST', '/session', {
      capabilities: { alwaysMatch: { browserName: 'chrome', 'goog:chromeOptions': options } },
    });
    browser.session = `/session/${session.sessionId}`;
    // A headless window's page is smaller than the window by its frame: the page gets the
    // asked size exactly.
    if (!phone) {
      await browser.call('POST', `${browser.session}/goog/cdp/execute`, {
        cmd: 'Emulation.setDeviceMetricsOverride',
        params: { width, height, deviceScaleFactor: 1, mobile: false },
      });
    }
    return browser;
  }

  constructor(driver, base) {
    this.driver = driver;
    this.base = base;
    this.session = null;
  }

  async call(method, path, body) {
    const res = await fetch(`${this.base}${path}`, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = await res.json();
    if (!res.ok) throw new Error(`${method} ${path}: ${json.value?.message ?? res.status}`);
    return json.value;
  }

  go(url) { return this.call('POST', `${this.session}/url`, { url }); }
  reload() { return this.call('POST', `${this.session}/refresh`, {}); }
  // Runs `script` (a function body; `arguments` holds `args`) in the page.
  run(script, ...args) { return this.call('POST', `${this.session}/execute/sync`, { script, args }); }
  // A real pointer's click at a point of the page (CSS pixels); `touch`: a finger's tap.
  click(x, y, touch = false) {
    return this.call('POST', `${this.session}/actions`, {
      actions: [{
        type: 'pointer', id: touch ? 'finger' : 'mouse', parameters: { pointerType: touch ? 'touch' : 'mouse' },
        actions: [
          { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 },
          { type: 'pointerDown', button: 0 },
          { type: 'pause', duration: 50 },
          { type: 'pointerUp', button: 0 },
        ],
      }],
    });
  }
  // A key pressed and let go, as WebDriver names keys ('\uE03C' is F12).
  key(value) {
    return this.call('POST', `${this.session}/actions`, {
      actions: [{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }] }],
    });
  }
  // Downloads the page starts land in `dir`.
  downloadInto(dir) {
    return this.call('POST', `${this.session}/goog/cdp/execute`, {
      cmd: 'Page.setDownloadBehavior', params: { behavior: 'allow', downloadPath: dir },
    });
  }
  async screenshot() { return Buffer.from(await this.call('GET', `${this.session}/screenshot`), 'base64'); }

  async close() {
    try {
      if (this.session) await this.call('DELETE', this.session);
    } finally {
      this.driver.kill();
    }
  }
}
