// Drives the browser build in Debian's headless chromium, as a phone: touch, landscape, a device
// pixel ratio above 1. Controls are found through the test build's hook and pressed with real
// touch events where they are drawn. Any console error, unhandled rejection or wasm trap fails.
//
// Usage: node web_test.mjs BUILD_WEB_DIR   (writes screenshots and figures under BUILD_WEB_DIR/shots)
import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import assert from 'node:assert/strict';

const buildDir = path.resolve(process.argv[2] || 'build-web');
const shots = path.join(buildDir, 'shots');
fs.mkdirSync(shots, { recursive: true });
const port = 8000 + (process.pid % 900);
const origin = `http://127.0.0.1:${port}`;
const catalogue = 'https://dorvela.github.io/catalogue/games.json';
const figures = {};

const PHONE = { viewport: { width: 1200, height: 540 }, deviceScaleFactor: 2 };   // 2400x1080 drawn
const TABLET = { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2 };  // 4:3

function serve() {
  const server = spawn('python3', [path.join(buildDir, 'www/serve.py'), '--port', String(port)],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', () => resolve(server));
    server.once('exit', (code) => reject(new Error('server exited ' + code)));
  });
}

async function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox',
           '--autoplay-policy=user-gesture-required', ...extraArgs],
  });
}

// One phone's session: page, its faults, and touch on the canvas.
class Phone {
  static async open(browser, shape, name) {
    const context = await browser.newContext({ ...shape, isMobile: true, hasTouch: true });
    const phone = new Phone(context, name);
    // No test reaches outside this machine: the catalogue answers from here, empty, with CORS.
    await context.route(catalogue, (route) => route.fulfill({
      status: 200, contentType: 'application/json', body: '{"games":[]}',
      headers: { 'Access-Control-Allow-Origin': '*' } }));
    await phone.newPage();
    return phone;
  }
  constructor(context, name) {
    this.context = context;
    this.name = name;
    this.faults = [];
    this.step = 0;
  }
  async newPage() {
    this.page = await this.context.newPage();
    this.page.on('console', (m) => {
      if (m.type() !== 'error') return;
      // The browser logs the catalogue's refusal itself where a test makes it fail on purpose.
      const expected = this.catalogueFails && (m.location().url === catalogue || m.text().includes(catalogue));
      if (!expected) this.faults.push('console error: ' + m.text());
    });
    this.page.on('pageerror', (e) => this.faults.push('page error: ' + e.message));
    await this.page.exposeFunction('dorvelaTestFault', (text) => this.faults.push(text));
    await this.page.addInitScript(() => {
      window.addEventListener('unhandledrejection', (e) => window.dorvelaTestFault('unhandled rejection: ' + e.reason));
    });
    this.cdp = await this.context.newCDPSession(this.page);
  }
  async load() {
    const started = Date.now();
    await this.page.goto(origin + '/?test');
    // How long a committed write takes to be durable: from its request to the sync's end.
    await this.page.waitForFunction(() => window.Module);
    await this.page.evaluate(() => {
      window.dorvelaSyncMs = [];
      Module.onStorageSynced = (ms, copyMs) => window.dorvelaSyncMs.push([ms, copyMs]);
    });
    await this.until((s) => s.screens.includes('gpdr') || s.screens.includes('menu'), 'first screen', 30000);
    return Date.now() - started;
  }
  async state() {
    return this.page.evaluate(() =>
      window.Module && Module._dorvela_test_state ? JSON.parse(UTF8ToString(Module._dorvela_test_state())) : null);
  }
  async until(test, what, ms = 20000) {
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
  checkFaults() {
    assert.deepEqual(this.faults, [], `${this.name}: the page reported faults`);
  }
  // Where a control is drawn, in page coordinates.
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
    await this.until((s) => s.screens.includes(screen) && !s.fading, `${screen} ready for ${name}`);
    const at = await this.where(screen, name);
    assert.ok(at, `${this.name}: ${screen}/${name} is not drawn`);
    await this.touch('touchStart', [at]);
    await this.page.waitForTimeout(80);
    await this.touch('touchEnd', []);
  }
  async shot(label) {
    this.step += 1;
    const file = path.join(shots, `${this.name}-${String(this.step).padStart(2, '0')}-${label}.png`);
    await this.page.screenshot({ path: file });
  }
}

// The whole flow on one shape; returns its figures.
async function playThrough(browser, shape, name, measureFrames) {
  const phone = await Phone.open(browser, shape, name);
  const result = {};
  result.firstScreenMs = await phone.load();
  let s = await phone.until((st) => st.screens.includes('gpdr'), 'consent screen on first start');
  assert.equal(s.consent, false);
  await phone.shot('consent');
  await phone.tap('gpdr', 'Accept');
  s = await phone.until((st) => st.screens.includes('menu') && !st.fading, 'menu after consent');
  assert.equal(s.consent, true);
  const coinsAtStart = s.coins;
  await phone.shot('menu');
  await phone.tap('menu', 'Play');
  await phone.until((st) => st.screens.includes('maps') && !st.fading, 'map choice');
  await phone.shot('maps');
  await phone.tap('maps', 'Adana');
  await phone.until((st) => st.screens.includes('gameplay') && !st.fading, 'a run under way', 30000);
  await phone.shot('run');

  const gas = await phone.where('gameplay', 'GasPedal');
  const brake = await phone.where('gameplay', 'BrakePedal');
  assert.ok(gas && brake, 'pedals drawn');
  await phone.touch('touchStart', [{ ...gas, id: 1 }]);
  await phone.until((st) => st.held.join() === 'GasPedal', 'the gas pedal held by one finger');
  if (measureFrames) await startFrameClock(phone.page);
  s = await phone.until((st) => st.distance >= 30 && st.coins > coinsAtStart, 'distance and a coin with gas held', 60000);
  if (measureFrames) result.frames = await stopFrameClock(phone.page);
  await phone.shot('gas-held');
  // Brake and gas together: a second finger lands while the first stays down.
  await phone.touch('touchStart', [{ ...gas, id: 1 }, { ...brake, id: 2 }]);
  await phone.until((st) => st.held.includes('GasPedal') && st.held.includes('BrakePedal'),
                    'gas and brake held by two fingers');
  await phone.shot('two-fingers');
  // The brake finger lifts: the gas stays held by the other one.
  await phone.touch('touchEnd', [{ ...brake, id: 2 }]);  // the points named are lifted
  await phone.until((st) => st.held.join() === 'GasPedal', 'gas still held after the brake finger lifts');
  await phone.touch('touchEnd', []);
  await phone.until((st) => st.held.length === 0, 'both pedals released');

  await phone.tap('gameplay', 'Pause');
  await phone.until((st) => st.screens.includes('pause') && !st.fading, 'pause screen');
  const paused = (await phone.state()).distance;
  await phone.page.waitForTimeout(500);
  assert.equal((await phone.state()).distance, paused, 'the car stands still while paused');
  await phone.shot('paused');
  await phone.tap('pause', 'Resume');
  await phone.until((st) => st.screens.includes('gameplay') && !st.fading, 'run resumed');

  // Holding the brake (reverse) with nothing else ends the run once the fuel runs out; gas keeps
  // driving forward until the tank is empty, which is the quicker end.
  await phone.touch('touchStart', [{ ...gas, id: 3 }]);
  s = await phone.until((st) => st.screens.includes('gameover') && !st.fading, 'game over', 240000);
  await phone.touch('touchEnd', []);
  assert.ok(s.gameOverCoins !== undefined && Number(s.gameOverCoins.replace(/\D/g, '')) > 0,
            `game over shows the run's coins (${s.gameOverCoins})`);
  await closeAd(phone);
  await phone.shot('game-over');
  await phone.page.waitForTimeout(1500);  // the store's last writes reach IndexedDB
  const coinsKept = (await phone.state()).coins;
  const syncs = await phone.page.evaluate(() => window.dorvelaSyncMs);
  assert.ok(syncs.length > 0, 'the store synced to IndexedDB');
  result.durable = { syncs: syncs.length, maxMs: Math.max(...syncs.map((s) => s[0])),
                     maxCopyMs: Math.max(...syncs.map((s) => s[1])) };

  await phone.page.reload();
  await phone.until((st) => st.screens.includes('menu') && !st.fading, 'menu after reload (consent kept)', 30000);
  s = await phone.state();
  assert.equal(s.consent, true, 'consent kept across the reload');
  assert.equal(s.coins, coinsKept, 'coins kept across the reload');
  await phone.shot('reloaded');
  phone.checkFaults();
  await phone.context.close();
  return result;
}

// The game-over screen brings an interstitial up; its close control appears after a countdown.
async function closeAd(phone) {
  const deadline = Date.now() + 20000;
  while (Date.now() < deadline) {
    await phone.page.waitForTimeout(250);
    const close = await phone.where('AdOverlay', 'Close');
    if (!close) {
      if (await phone.where('AdOverlay', 'Countdown')) continue;
      return;  // no ad up
    }
    await phone.touch('touchStart', [close]);
    await phone.page.waitForTimeout(80);
    await phone.touch('touchEnd', []);
  }
  throw new Error(`${phone.name}: the ad did not close`);
}

async function startFrameClock(page) {
  await page.evaluate(() => {
    window.dorvelaFrames = [];
    window.dorvelaFrameWork = [];
    window.dorvelaDrawCalls = [];
    Module.onFrameWork = (ms) => {
      window.dorvelaFrameWork.push(ms);
      window.dorvelaDrawCalls.push(Module._dorvela_test_draw_calls());
    };
    const tick = (t) => { window.dorvelaFrames.push(t); window.dorvelaFrameLoop = requestAnimationFrame(tick); };
    window.dorvelaFrameLoop = requestAnimationFrame(tick);
  });
}
async function stopFrameClock(page) {
  const [times, work, calls] = await page.evaluate(() => {
    cancelAnimationFrame(window.dorvelaFrameLoop);
    Module.onFrameWork = null;
    return [window.dorvelaFrames, window.dorvelaFrameWork, window.dorvelaDrawCalls];
  });
  const gaps = times.slice(1).map((t, i) => t - times[i]);
  const quantiles = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
    return { count: sorted.length, medianMs: at(0.5), p95Ms: at(0.95) };
  };
  // Gaps between animation frames include the browser's own drawing; work is the game's frame,
  // drawCalls what it asked of WebGL.
  const { count, medianMs: median, p95Ms: p95 } = quantiles(calls);
  return { ...quantiles(gaps), work: quantiles(work), drawCalls: { count, median, p95 } };
}

// Storage refused: IndexedDB fails as a private window or an exhausted quota makes it fail.
async function storageRefused(browser) {
  const phone = await Phone.open(browser, PHONE, 'no-storage');
  await phone.page.addInitScript(() => {
    const refuse = () => {
      const request = { error: new DOMException('storage refused', 'QuotaExceededError') };
      setTimeout(() => request.onerror && request.onerror({ target: request, preventDefault() {} }), 0);
      return request;
    };
    Object.defineProperty(window, 'indexedDB', { value: { open: refuse, deleteDatabase: refuse } });
  });
  await phone.load();
  await phone.until((st) => st.screens.includes('gpdr') && !st.fading, 'consent without storage');
  const toast = phone.page.locator('#toast');
  await toast.waitFor({ state: 'visible', timeout: 5000 });
  assert.match(await toast.textContent(), /yalnızca bu ziyaret/);
  await phone.shot('refused-notice');
  await phone.tap('gpdr', 'Accept');
  await phone.until((st) => st.screens.includes('menu') && !st.fading && st.consent, 'menu, playing from memory');
  phone.checkFaults();
  await phone.context.close();
}

// The catalogue of other games down, or answering without CORS: the menu's quit button still
// ends the game cleanly (nothing to list) instead of hanging.
async function catalogueFails(browser, how) {
  const phone = await Phone.open(browser, PHONE, 'catalogue-' + how);
  phone.catalogueFails = true;
  await phone.context.unroute(catalogue);
  await phone.context.route(catalogue, (route) => how === 'down'
    ? route.abort('connectionrefused')
    : route.fulfill({ status: 200, contentType: 'application/json', body: '{"games":[]}' }));
  await phone.load();
  await phone.tap('gpdr', 'Accept');
  await phone.until((st) => st.screens.includes('menu') && !st.fading, 'menu');
  await phone.page.waitForTimeout(500);
  await phone.tap('menu', 'Quit');
  await phone.page.locator('#problem').waitFor({ state: 'visible', timeout: 10000 });
  await phone.shot('quit');
  phone.checkFaults();
  await phone.context.close();
}

const server = await serve();
let failed = false;
try {
  const browser = await launch();
  figures.phone = await playThrough(browser, PHONE, 'phone', true);
  figures.tablet = await playThrough(browser, TABLET, 'tablet', false);
  await storageRefused(browser);
  await catalogueFails(browser, 'down');
  await catalogueFails(browser, 'no-cors');
  await browser.close();
  fs.writeFileSync(path.join(shots, 'figures.json'), JSON.stringify(figures, null, 2));
  console.log('web tests passed', JSON.stringify(figures));
} catch (error) {
  failed = true;
  console.error(error);
} finally {
  server.kill();
}
process.exit(failed ? 1 : 0);
