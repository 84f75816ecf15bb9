// The browser build as a player meets it, in headless chromium as a phone and a tablet: the whole
// flow from consent to a reload, a slow phone's start, storage refused or missing, the catalogue
// failing, a first visit's bytes, and the frame figures of a phone's CPU (how a page is driven:
// game_page.mjs).
//
// Usage: node web_test.mjs BUILD_WEB_DIR   (writes screenshots and figures under BUILD_WEB_DIR/shots;
// DORVELA_WEB_TEST=NAME runs one case)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import { GamePage, PHONE, TABLET, CATALOGUE as catalogue, buildFolders, freePort, launch, runCases, serve } from './game_page.mjs';

const { www, shots } = buildFolders();
const port = await freePort();
const origin = `http://127.0.0.1:${port}`;
const figures = {};

// The server's own record of what it sent: one JSON line per request.
const serverLog = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'dorvela-web-test-')), 'requests.jsonl');
const serveHere = (serverPort, extra = []) => serve(www, www, serverPort, ['--log', serverLog, ...extra]);
function requestsSince(mark) {
  const text = fs.existsSync(serverLog) ? fs.readFileSync(serverLog, 'utf8') : '';
  return text.slice(mark).split('\n').filter(Boolean).map((line) => JSON.parse(line));
}
const logMark = () => (fs.existsSync(serverLog) ? fs.statSync(serverLog).size : 0);

// One phone's session on this file's server (or `at`).
const open = (browser, shape, name, { at = origin, httpCache = false } = {}) =>
  GamePage.open(browser, { origin: at, shape, name, shots, httpCache });

// The whole flow on one shape; returns its figures.
async function playThrough(browser, shape, name, measureFrames) {
  const phone = await open(browser, shape, name);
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
  assert.equal((await phone.frames(30)).distance, paused, 'the car stands still while paused');
  await phone.shot('paused');
  await phone.tap('pause', 'Resume');
  await phone.until((st) => st.screens.includes('gameplay') && !st.fading, 'run resumed');

  // The run ends once the tank is empty: the test build leaves a few per cent in it.
  await phone.leaveFuel(0.03);
  await phone.touch('touchStart', [{ ...gas, id: 3 }]);
  s = await phone.until((st) => st.screens.includes('gameover') && !st.fading, 'game over', 240000);
  await phone.touch('touchEnd', []);
  assert.ok(s.gameOverCoins !== undefined && Number(s.gameOverCoins.replace(/\D/g, '')) > 0,
            `game over shows the run's coins (${s.gameOverCoins})`);
  await phone.closeAd();
  await phone.shot('game-over');
  await phone.stored();  // the store's last writes reach IndexedDB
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
  const phone = await open(browser, PHONE, 'no-storage');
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
  await toast.waitFor({ state: 'visible', timeout: 30000 });
  assert.match(await toast.textContent(), /yalnızca bu ziyaret/);
  await phone.shot('refused-notice');
  await phone.tap('gpdr', 'Accept');
  await phone.until((st) => st.screens.includes('menu') && !st.fading && st.consent, 'menu, playing from memory');
  phone.checkFaults();
  await phone.context.close();
}

// The catalogue of other games down, or answering without CORS: the garage comes up as usual.
// A page cannot close itself, so there is no quit control to press: the game plays on.
async function catalogueFails(browser, how) {
  const phone = await open(browser, PHONE, 'catalogue-' + how);
  // The browser logs the catalogue's refusal itself where a test makes it fail on purpose.
  phone.expectedErrors = catalogue;
  await phone.context.unroute(catalogue);
  await phone.context.route(catalogue, (route) => how === 'down'
    ? route.abort('connectionrefused')
    : route.fulfill({ status: 200, contentType: 'application/json', body: '{"games":[]}' }));
  await phone.load();
  await phone.tap('gpdr', 'Accept');
  await phone.until((st) => st.screens.includes('menu') && !st.fading, 'menu');
  await phone.frames(30);
  assert.equal(await phone.where('menu', 'Quit'), null, 'no quit control in a browser');
  await phone.frames(30, 'the game going on');
  assert.equal(await phone.page.locator('#problem').isVisible(), false);
  await phone.shot('no-quit');
  phone.checkFaults();
  await phone.context.close();
}

// A first visit: each file crosses the network once (the offline copy is filled and the page loads
// from it), compressed, and all of it within the download a phone player is asked to wait for.
async function firstVisit(browser) {
  const mark = logMark();
  const phone = await open(browser, PHONE, 'first-visit', { httpCache: true });
  await phone.load();
  await phone.page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    return registration.active.state;
  });
  const requests = requestsSince(mark).filter((r) => r.method === 'GET');
  const bodies = {};
  for (const r of requests.filter((q) => q.status === 200)) bodies[r.path] = (bodies[r.path] || 0) + 1;
  const twice = Object.entries(bodies).filter(([, n]) => n > 1);
  assert.deepEqual(twice, [], 'a file came twice on a first visit');
  for (const file of ['/dorvela-test.wasm', '/dorvela-test.data', '/dorvela-test.js']) {
    const r = requests.find((q) => q.path === file && q.status === 200);
    assert.ok(r && r.encoding, `${file} came compressed (${JSON.stringify(r)})`);
  }
  const bytes = requests.reduce((sum, r) => sum + r.bytes, 0);
  figures.firstVisit = { bytes, requests: requests.length,
                         encodings: [...new Set(requests.map((r) => r.encoding).filter(Boolean))] };
  assert.ok(bytes <= 5 * 1000 * 1000, `a first visit moved ${bytes} bytes`);
  phone.checkFaults();
  await phone.context.close();
}

// A slow phone: its network (400 KB/s after a 400 ms round trip, every response through one link),
// its CPU (4x slower), and a WebAssembly compile that takes seconds. While the compile is held,
// everything a page script reacts to happens: resizes, a turn, the page hidden and shown, touches.
// From navigation to the first run, not one console error, page error or unhandled rejection.
async function slowStart(browser) {
  const slowPort = await freePort();
  const server = await serveHere(slowPort, ['--slow', '400,400']);
  try {
    const phone = await open(browser, PHONE, 'slow-start', { at: `http://127.0.0.1:${slowPort}` });
    await phone.page.addInitScript(() => {
      const instantiate = WebAssembly.instantiate;
      let release;
      const held = new Promise((resolve) => { release = resolve; });
      window.dorvelaCompile = { held: false, release };
      WebAssembly.instantiate = (...args) => {
        window.dorvelaCompile.held = true;
        window.dorvelaCompile.since = performance.now();
        return held.then(() => instantiate.apply(WebAssembly, args));
      };
    });
    await phone.cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const loading = phone.page.goto(phone.origin + '/?test');
    await phone.page.waitForFunction(() => window.dorvelaCompile && window.dorvelaCompile.held, null,
                                     { timeout: 240000, polling: 100 });
    await loading;
    for (const viewport of [{ width: 540, height: 1200 }, PHONE.viewport]) {
      await phone.page.setViewportSize(viewport);
      await phone.page.evaluate(() => window.dispatchEvent(new Event('orientationchange')));
    }
    for (const hidden of [true, false]) {
      await phone.page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { value: h, configurable: true });
        Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
    }
    const box = await phone.page.locator('#canvas').boundingBox();
    await phone.touch('touchStart', [{ x: box.x + box.width / 2, y: box.y + box.height / 2 }]);
    await phone.touch('touchEnd', []);
    // Held for seconds of the page's own clock: the page's timers (the safe area's every 500 ms)
    // have had their turns with no game to call.
    await phone.page.waitForFunction(() => performance.now() - window.dorvelaCompile.since > 3000, null,
                                     { timeout: 120000, polling: 100 });
    const ready = await phone.page.evaluate(() => DorvelaPhone.isRuntimeReady());
    assert.equal(ready, false, 'the runtime waited for the held compile');
    phone.checkFaults();
    await phone.page.evaluate(() => window.dorvelaCompile.release());
    await phone.until((st) => st.screens.includes('gpdr') && !st.fading, 'consent after the slow start', 240000);
    await phone.tap('gpdr', 'Accept');
    await phone.tap('menu', 'Play');
    await phone.tap('maps', 'Adana');
    await phone.until((st) => st.screens.includes('gameplay') && !st.fading, 'the first run', 240000);
    await phone.shot('first-run');
    phone.checkFaults();
    await phone.context.close();
  } finally {
    server.kill();
  }
}

// No IndexedDB at all, as in some webviews: the game plays from memory, and says so once.
async function noStorage(browser) {
  const phone = await open(browser, PHONE, 'no-indexeddb');
  await phone.page.addInitScript(() => {
    for (const name of ['indexedDB', 'webkitIndexedDB'])
      Object.defineProperty(window, name, { value: undefined, configurable: true });
    window.dorvelaToasts = [];
    addEventListener('DOMContentLoaded', () => {
      const toast = document.getElementById('toast');
      new MutationObserver(() => { if (toast.style.display === 'block') window.dorvelaToasts.push(toast.textContent); })
        .observe(toast, { attributes: true, childList: true });
    });
  });
  await phone.load();
  await phone.tap('gpdr', 'Accept');
  await phone.until((st) => st.screens.includes('menu') && !st.fading && st.consent, 'menu, playing from memory');
  const coins = (await phone.state()).coins;
  await phone.tap('menu', 'Play');
  await phone.tap('maps', 'Adana');
  await phone.until((st) => st.screens.includes('gameplay') && !st.fading, 'a run without storage');
  const gas = await phone.where('gameplay', 'GasPedal');
  await phone.touch('touchStart', [gas]);
  await phone.until((st) => st.coins > coins, 'a coin taken, kept in memory');
  await phone.touch('touchEnd', []);
  const toasts = [...new Set(await phone.page.evaluate(() => window.dorvelaToasts))];
  assert.deepEqual(toasts, ['İlerlemen yalnızca bu ziyaret için saklanıyor.']);
  await phone.shot('no-indexeddb');
  phone.checkFaults();
  await phone.context.close();
}

// A phone's CPU: the game's own frame work and the gaps between animation frames during a run,
// with the CPU throttled 4x and 6x (CDP), at 2400x1080. Figures only; nothing here is timed.
async function phoneCpu(browser) {
  const phone = await open(browser, PHONE, 'phone-cpu');
  await phone.load();
  await phone.tap('gpdr', 'Accept');
  await phone.tap('menu', 'Play');
  await phone.tap('maps', 'Adana');
  await phone.until((st) => st.screens.includes('gameplay') && !st.fading, 'a run under way');
  const gas = await phone.where('gameplay', 'GasPedal');
  await phone.touch('touchStart', [{ ...gas, id: 1 }]);
  figures.phoneCpu = {};
  for (const rate of [4, 6]) {
    await phone.cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await phone.frames(30, `the run settled at ${rate}x`);
    await startFrameClock(phone.page);
    await phone.frames(150, `150 frames at ${rate}x`);
    figures.phoneCpu[rate + 'x'] = await stopFrameClock(phone.page);
  }
  await phone.cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await phone.touch('touchEnd', []);
  phone.checkFaults();
  await phone.context.close();
}

const cases = {
  phone: async (browser) => { figures.phone = await playThrough(browser, PHONE, 'phone', true); },
  tablet: async (browser) => { figures.tablet = await playThrough(browser, TABLET, 'tablet', false); },
  firstVisit, slowStart, noStorage, storageRefused,
  catalogueDown: (browser) => catalogueFails(browser, 'down'),
  catalogueNoCors: (browser) => catalogueFails(browser, 'no-cors'),
  phoneCpu,
};
const server = await serveHere(port);
let failed = false;
try {
  const browser = await launch();
  await runCases('web test', 'DORVELA_WEB_TEST', cases, (name, run) => run(browser));
  await browser.close();
  fs.writeFileSync(path.join(shots, 'figures.json'), JSON.stringify(figures, null, 2));
  console.log('web tests passed', JSON.stringify(figures));
} catch (error) {
  failed = true;
  console.error(error);
} finally {
  server.kill();
  fs.rmSync(path.dirname(serverLog), { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
