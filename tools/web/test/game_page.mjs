// What every browser test drives the game with: Debian's headless chromium, the build's own
// server, and one page of the game as a phone (touch, landscape, a device pixel ratio above 1).
// Controls are found through the test build's hook and pressed with real touch events where they
// are drawn. Any console error, WebGL warning, page error or unhandled rejection is a fault.
// Waits are on the game's state (its frames, its screens, its storage), never on the clock, so a
// loaded machine only makes the tests slower.
import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import assert from 'node:assert/strict';

export const PHONE = { viewport: { width: 1200, height: 540 }, deviceScaleFactor: 2 };   // 2400x1080 drawn
export const TABLET = { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2 };  // 4:3
export const CATALOGUE = 'https://dorvela.github.io/catalogue/games.json';
// What the browser logs while a page is offline on purpose: downloads that fail as they do on a
// desktop without a network.
export const OFFLINE_ERRORS = /catalogue|ERR_INTERNET_DISCONNECTED|Failed to fetch/;

// Free ports, asked of the system: tests running side by side never meet.
export function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Polls `test` (async) until it gives a value.
export async function poll(test, what, ms = 60000) {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    const value = await test();
    if (value) return value;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`no ${what} within ${ms} ms`);
}

// The build's server (www/serve.py) on `port`, serving `dir`; resolves once it listens.
export function serve(www, dir, port, extra = []) {
  const server = spawn('python3', [path.join(www, 'serve.py'), '--port', String(port), '--dir', dir, ...extra],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', () => resolve(server));
    server.once('exit', (code) => reject(new Error('server exited ' + code)));
  });
}

export function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox',
           '--autoplay-policy=user-gesture-required', ...extraArgs],
  });
}

// Runs the cases of one test file (or the one named by the environment variable `only`), each
// with its time, and exits 1 on the first failure.
export async function runCases(label, only, cases, run) {
  for (const [name, test] of Object.entries(cases)) {
    if (process.env[only] && process.env[only] !== name) continue;
    console.log(`${label}: ${name}`);
    const started = Date.now();
    await run(name, test);
    console.log(`${label}: ${name} passed in ${Math.round((Date.now() - started) / 1000)} s`);
  }
}

// One page of the game in a context of its own, with its faults collected.
export class GamePage {
  // `httpCache`: the page's own fetch answers the catalogue instead of a route, as routing turns
  // the browser's HTTP cache off (which a first visit's revalidations rely on).
  static async open(browser, { origin, shape = PHONE, name = 'phone', shots, httpCache = false }) {
    const context = await browser.newContext({ ...shape, isMobile: true, hasTouch: true });
    const page = new GamePage(context, origin, name, shots);
    // No test reaches outside this machine: the catalogue answers from here, empty, with CORS.
    if (httpCache) {
      await context.addInitScript((url) => {
        const fetch = window.fetch;
        window.fetch = (input, init) => (String(input.url || input) === url
          ? Promise.resolve(new Response('{"games":[]}', { headers: { 'Content-Type': 'application/json' } }))
          : fetch(input, init));
      }, CATALOGUE);
    } else {
      await context.route(CATALOGUE, (route) => route.fulfill({
        status: 200, contentType: 'application/json', body: '{"games":[]}',
        headers: { 'Access-Control-Allow-Origin': '*' } }));
    }
    await page.newPage();
    return page;
  }
  constructor(context, origin, name, shots) {
    this.context = context;
    this.origin = origin;
    this.name = name;
    this.shots = shots;
    this.faults = [];
    this.step = 0;
    // Console errors a case brings about on purpose (a catalogue refused, a network gone): a
    // RegExp, or text that the error or its source contains.
    this.expectedErrors = null;
  }
  async newPage() {
    this.page = await this.context.newPage();
    this.page.on('console', (m) => {
      // WebGL reports a bad call as a warning ("WebGL: INVALID_VALUE: ..."): a fault all the same.
      if (m.type() === 'warning' && /^WebGL: /.test(m.text())) this.faults.push('WebGL: ' + m.text());
      if (m.type() !== 'error') return;
      const expected = this.expectedErrors && [m.text(), m.location().url].some((text) =>
        (this.expectedErrors instanceof RegExp ? this.expectedErrors.test(text) : text.includes(this.expectedErrors)));
      if (!expected) this.faults.push('console error: ' + m.text());
    });
    this.page.on('pageerror', (e) => this.faults.push('page error: ' + e.message));
    await this.page.exposeFunction('dorvelaTestFault', (text) => this.faults.push(text));
    await this.page.addInitScript(() => {
      window.addEventListener('unhandledrejection', (e) => window.dorvelaTestFault('unhandled rejection: ' + e.reason));
    });
    this.cdp = await this.context.newCDPSession(this.page);
  }
  async goto() { await this.page.goto(this.origin + '/?test'); }
  // Navigates and waits for the first screen; returns its milliseconds. Records how long each
  // committed write took to be durable (from its request to the end of its sync).
  async load(ms = 60000) {
    const started = Date.now();
    await this.goto();
    await this.page.waitForFunction(() => window.Module, null, { timeout: ms });
    await this.page.evaluate(() => {
      window.dorvelaSyncMs = [];
      Module.onStorageSynced = (ms, copyMs) => window.dorvelaSyncMs.push([ms, copyMs]);
    });
    await this.until((s) => s.screens.includes('gpdr') || s.screens.includes('menu'), 'first screen', ms);
    return Date.now() - started;
  }
  async state() {
    return this.page.evaluate(() => window.DorvelaPhone && DorvelaPhone.isRuntimeReady()
      ? JSON.parse(UTF8ToString(Module._dorvela_test_state())) : null);
  }
  // Until the game has run `count` more frames: what input or a change needs to be seen. A busy
  // machine with the CPU throttled may draw only a few frames a second: the limit allows one a
  // second.
  async frames(count, what = `${count} frames`) {
    const now = (await this.until(() => true, 'the game running')).frame;
    return this.until((s) => s.frame >= now + count, what, Math.max(60000, count * 1000));
  }
  // Until every write asked for so far is in IndexedDB.
  async stored() {
    await this.frames(2);
    await this.page.waitForFunction(() => Module.dorvelaStorageSettled(), null, { timeout: 30000, polling: 50 });
  }
  async until(test, what, ms = 60000) {
    const deadline = Date.now() + ms;
    let last = null;
    while (Date.now() < deadline) {
      this.checkFaults();
      last = await this.state().catch(() => null);
      if (last && test(last)) return last;
      await this.page.waitForTimeout(50);
    }
    throw new Error(`${this.name}: no ${what} within ${ms} ms; last state ${JSON.stringify(last)}`);
  }
  async ready(screen, what = screen) {
    return this.until((s) => s.screens.includes(screen) && !s.fading, what);
  }
  checkFaults() {
    assert.deepEqual(this.faults, [], `${this.name}: the page reported faults`);
  }
  // Where a control is drawn, in page coordinates; null while it is not on screen.
  async where(screen, name) {
    const spot = await this.page.evaluate(([s, n]) => JSON.parse(UTF8ToString(Module.ccall(
      'dorvela_test_where', 'number', ['string', 'string'], [s, n]))), [screen, name]);
    if (!spot) return null;
    const box = await this.page.locator('#canvas').boundingBox();
    return { x: box.x + spot.x * box.width, y: box.y + spot.y * box.height };
  }
  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 8, radiusY: 8, force: 1 })) });
  }
  async tap(screen, name) {
    await this.ready(screen, `${screen} ready for ${name}`);
    const at = await this.where(screen, name);
    assert.ok(at, `${this.name}: ${screen}/${name} is not drawn`);
    await this.touch('touchStart', [at]);
    await this.frames(3, `${screen}/${name} pressed`);
    await this.touch('touchEnd', []);
  }
  // Closes an interstitial that is up, once its countdown lets it; resolves when none is up.
  async closeAd() {
    await poll(async () => {
      await this.frames(5);
      const close = await this.where('AdOverlay', 'Close');
      if (!close) return !(await this.where('AdOverlay', 'Countdown'));
      await this.touch('touchStart', [close]);
      await this.frames(2, 'the ad\'s close pressed');
      await this.touch('touchEnd', []);
      return false;
    }, `${this.name}: the ad closed`);
  }
  // From game over back to the garage. The interstitial may come up a moment after game over
  // and take a tap meant for the screen under it, so each try closes it first.
  async gameOverToGarage() {
    await poll(async () => {
      await this.closeAd();
      const s = await this.state();
      if (s.screens.includes('menu') && !s.fading) return true;
      if (s.screens.includes('gameover') && !s.fading) await this.tap('gameover', 'Garage');
      return false;
    }, `${this.name}: the garage after game over`, 120000);
  }
  // From the first screen to the menu, accepting the consent screen if it comes up.
  async toMenu() {
    // A first start shows the menu a moment before the consent screen comes up over it.
    const s = await this.until((st) => (st.screens.includes('gpdr') || (st.screens.includes('menu') && st.consent)) &&
                               !st.fading, 'first screen');
    if (s.screens.includes('gpdr')) await this.tap('gpdr', 'Accept');
    return this.ready('menu');
  }
  async startRun(map = 'Adana') {
    await this.tap('menu', 'Play');
    await this.tap('maps', map);
    return this.until((st) => st.screens.includes('gameplay') && !st.fading, 'a run under way', 30000);
  }
  // The test build's hook leaves `fraction` of the tank, so holding the gas ends the run on fuel
  // in seconds rather than a whole tank's worth of driving.
  async leaveFuel(fraction) { await this.page.evaluate((f) => Module._dorvela_test_leave_fuel(f), fraction); }
  async shot(label) {
    this.step += 1;
    const file = path.join(this.shots, `${this.name}-${String(this.step).padStart(2, '0')}-${label}.png`);
    await this.page.screenshot({ path: file });
  }
  async close() {
    this.checkFaults();
    await this.context.close();
  }
}

// The build folder a test file was given (node FILE BUILD_WEB_DIR) and where its shots go.
export function buildFolders() {
  const build = path.resolve(process.argv[2] || 'build-web');
  const shots = path.join(build, 'shots');
  fs.mkdirSync(shots, { recursive: true });
  return { build, www: path.join(build, 'www'), shots };
}
