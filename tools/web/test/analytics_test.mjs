// The page's analytics, end to end, in Debian's headless chromium as a phone: a real ClickHouse
// with its ZooKeeper started here on 127.0.0.1, reached across origins through the nginx proxy
// that a studio puts in front of it (tools/analytics). A run played by touch arrives row for row
// as the page logged it; a reload in the middle of a batch and a spell offline lose and double
// nothing; without consent not one request goes to the store.
//
// Usage: node analytics_test.mjs BUILD_WEB_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import { GamePage, OFFLINE_ERRORS, buildFolders, freePort, launch, runCases, serve } from './game_page.mjs';

const { www, shots } = buildFolders();
const open = (browser, origin) => GamePage.open(browser, { origin, name: 'analytics', shots });
const tools = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../analytics');
const figures = {};

// The store and its proxy, under a folder of their own; stopped when the test ends, however it ends.
class Store {
  static start() {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dorvela-web-store-'));
    const env = { ...process.env, DORVELA_CLICKHOUSE_OWNER: String(process.pid) };
    execFileSync(path.join(tools, 'start-clickhouse.sh'), [dir], { env, stdio: ['ignore', 'ignore', 'inherit'] });
    const proxy = execFileSync(path.join(tools, 'start-proxy.sh'), [dir], { encoding: 'utf8' }).trim().split('\n').pop();
    const http = fs.readFileSync(path.join(dir, 'nodes'), 'utf8').split(/\s+/)[3];
    return new Store(dir, proxy, `http://127.0.0.1:${http}/`);
  }
  constructor(dir, proxy, base) { this.dir = dir; this.endpoint = proxy; this.base = base; }
  stop() {
    execFileSync(path.join(tools, 'stop-cluster.sh'), [this.dir], { stdio: 'ignore' });
    fs.rmSync(this.dir, { recursive: true, force: true });
  }
  async query(sql) {
    const response = await fetch(this.base, { method: 'POST', body: sql });
    const text = await response.text();
    if (!response.ok) throw new Error(`store query failed: ${text}\n${sql}`);
    return text;
  }
  // The rows of one install in the order of play, as "event params" like the page's log.
  async rows(install) {
    const text = await this.query(`SELECT event, params, event_id, platform FROM dorvela.events
      WHERE install_id = '${install}' ORDER BY seq FORMAT JSONEachRow`);
    return text.split('\n').filter(Boolean).map((line) => JSON.parse(line));
  }
  // The proxy's log: which requests the browser sent it.
  proxyLog() { return fs.readFileSync(path.join(this.dir, 'nginx', 'access.log'), 'utf8'); }
}

// Every page of the context uploads to the store, in small batches that go often (or as
// `settings` say): services.json in the page's files is rewritten before the game reads it.
async function uploadTo(context, endpoint, settings = {}) {
  await context.addInitScript((analytics) => {
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (value) => {
        module = value;
        if (!value || value.dorvelaTestWrapped) return;
        value.dorvelaTestWrapped = true;
        const ready = value.onRuntimeInitialized;
        value.onRuntimeInitialized = () => {
          const file = '/content/services.json';
          const services = JSON.parse(value.FS.readFile(file, { encoding: 'utf8' }));
          services.analytics = { ...services.analytics, ...analytics };
          value.FS.writeFile(file, JSON.stringify(services));
          if (ready) ready();
        };
      },
    });
  }, { endpoint, batchEvents: 5, intervalSeconds: 1, retryMinSeconds: 0.5, retryMaxSeconds: 2, ...settings });
}

// What the page holds: its local log's events, its install id, how many events wait in its outbox.
async function pageRecord(page) {
  return page.page.evaluate(() => {
    const FS = Module.FS;
    const log = [];
    for (const name of ['/persistent/analytics.jsonl.1', '/persistent/analytics.jsonl']) {
      if (!FS.analyzePath(name).exists) continue;
      for (const line of FS.readFile(name, { encoding: 'utf8' }).split('\n').filter(Boolean)) {
        const event = JSON.parse(line);
        log.push(event.event + ' ' + JSON.stringify(event.params));
      }
    }
    return { log, outbox: FS.analyzePath('/persistent/analytics_outbox.db').exists };
  });
}

// The page's install id, once its uploads have started.
async function installOf(page) {
  const state = await page.until((s) => s.analytics, 'uploads started');
  return state.analytics.install;
}

// Waits until the store holds a row for each event the page had logged by now, and checks that
// the rows are the page's events in the order it logged them (the page goes on logging meanwhile),
// none of them twice.
async function everyEventOnce(store, page, install, what) {
  const wanted = (await pageRecord(page)).log.length;
  const deadline = Date.now() + 120000;
  for (;;) {
    page.checkFaults();
    const rows = await store.rows(install);
    const log = (await pageRecord(page)).log;
    if (rows.length >= wanted || Date.now() > deadline) {
      assert.equal(new Set(rows.map((r) => r.event_id)).size, rows.length, `${what}: no event twice`);
      assert.deepEqual(rows.map((r) => r.event + ' ' + JSON.stringify(JSON.parse(r.params))),
                       log.slice(0, rows.length), `${what}: the store's rows are the page's events, in order`);
      assert.ok(rows.length >= wanted, `${what}: ${rows.length} of ${wanted} events arrived`);
      assert.ok(rows.every((r) => r.platform === 'web'));
      return rows.length;
    }
    await page.page.waitForTimeout(100);
  }
}

async function playedRunArrives(browser, origin, store) {
  const page = await open(browser, origin);
  await uploadTo(page.context, store.endpoint);
  await page.goto();
  await page.toMenu();
  await page.startRun();
  const gas = await page.where('gameplay', 'GasPedal');
  const coins = (await page.state()).coins;
  await page.touch('touchStart', [gas]);
  await page.until((s) => s.coins > coins, 'a coin taken');
  await page.leaveFuel(0.03);
  await page.until((s) => s.screens.includes('gameover') && !s.fading, 'game over', 240000);
  await page.touch('touchEnd', []);
  const install = await installOf(page);
  const events = await everyEventOnce(store, page, install, 'a run played by touch');
  const names = (await store.rows(install)).map((r) => r.event);
  for (const name of ['level_start', 'game_over', 'level_fail', 'item_acquired'])
    assert.ok(names.includes(name), `the run's ${name} is in the store (${names})`);
  const log = store.proxyLog();
  assert.match(log, /"OPTIONS \/insert HTTP\/1\.1" 204/, 'the browser asked the proxy first (cross-origin)');
  assert.match(log, /"POST \/insert HTTP\/1\.1" 200/);
  // IndexedDB holds the data dir (the offline copy of the game's files is in the cache beside it).
  const storage = await page.page.evaluate(async () => {
    const files = {};
    for (const name of Module.FS.readdir('/persistent'))
      if (!name.startsWith('.')) files[name] = Module.FS.stat('/persistent/' + name).size;
    return { indexedDb: (await navigator.storage.estimate()).usageDetails.indexedDB, files };
  });
  figures.run = { events, ...storage };
  assert.ok(storage.indexedDb < 4 * 1024 * 1024, `IndexedDB use stays small (${storage.indexedDb} bytes)`);
  await page.close();
}

async function reloadMidBatch(browser, origin, store) {
  const page = await open(browser, origin);
  await uploadTo(page.context, store.endpoint);
  await page.goto();
  await page.toMenu();
  // The next batch is held on its way; the page is reloaded while it waits, then it goes on.
  let held = null;
  let heldSeen;
  const seen = new Promise((resolve) => { heldSeen = resolve; });
  await page.context.route(store.endpoint, async (route) => {
    if (route.request().method() === 'POST' && !held) {
      held = route;
      heldSeen();
      return;
    }
    await route.continue();
  });
  const sends = [];
  page.context.on('request', (request) => {
    if (request.method() === 'POST' && request.url() === store.endpoint) sends.push(request.headers()['x-batch-id']);
  });
  await page.startRun();
  await seen;
  const heldBatch = held.request().headers()['x-batch-id'];
  await page.page.reload();
  await held.continue().catch(() => {});  // the page that sent it may be gone with its request
  await page.toMenu();
  await page.startRun();
  const install = await installOf(page);
  await everyEventOnce(store, page, install, 'a reload in the middle of a batch');
  // The batch cut before the reload went again from the new page, and its events are there once.
  assert.ok(sends.filter((id) => id === heldBatch).length >= 2, `${heldBatch} sent again: ${sends}`);
  const ofHeld = await store.query(`SELECT count() FROM dorvela.events WHERE batch_id = '${heldBatch}'`);
  assert.ok(Number(ofHeld) > 0);
  await page.close();
}

async function offlineThenOnline(browser, origin, store) {
  const page = await open(browser, origin);
  await uploadTo(page.context, store.endpoint);
  await page.goto();
  await page.toMenu();
  const install = await installOf(page);
  page.expectedErrors = OFFLINE_ERRORS;
  await page.context.setOffline(true);
  await page.startRun();
  await page.tap('gameplay', 'Pause');
  const offline = await page.until((s) => s.screens.includes('pause') && !s.fading && s.analytics.waiting >= 5,
                                   'events kept while offline');
  const waiting = await pageRecord(page);
  await page.context.setOffline(false);
  page.expectedErrors = null;
  await page.tap('pause', 'Resume');
  await page.ready('gameplay');
  const events = await everyEventOnce(store, page, install, 'offline, then online');
  assert.ok(events >= waiting.log.length);
  figures.offline = { keptWhileOffline: offline.analytics.waiting };
  await page.close();
}

// Batches that would wait an hour go as soon as the page is hidden.
async function hiddenPageSends(browser, origin, store) {
  const page = await open(browser, origin);
  await uploadTo(page.context, store.endpoint, { batchEvents: 1000, intervalSeconds: 3600 });
  const sent = [];
  page.context.on('request', (request) => {
    if (request.method() === 'POST' && request.url() === store.endpoint) sent.push(request.url());
  });
  await page.goto();
  await page.toMenu();
  const install = await installOf(page);
  await page.until((s) => s.analytics.waiting > 0, 'events waiting');
  assert.deepEqual(sent, [], 'nothing goes before the hour');
  await page.page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await everyEventOnce(store, page, install, 'a hidden page');
  await page.close();
}

async function noConsentNoRequest(browser, origin, store) {
  const page = await open(browser, origin);
  await uploadTo(page.context, store.endpoint);
  const toStore = [];
  page.context.on('request', (request) => { if (request.url().startsWith(store.endpoint)) toStore.push(request.url()); });
  const before = store.proxyLog().length;
  await page.goto();
  await page.ready('gpdr');
  await page.frames(300);  // a good many frames on the consent screen, touching nothing
  assert.deepEqual(toStore, [], 'no request to the store before consent');
  assert.equal(store.proxyLog().length, before);
  assert.equal((await pageRecord(page)).outbox, false, 'no outbox before consent');
  await page.close();
}

// Every case (or the one named by DORVELA_ANALYTICS_TEST) against one store and this build.
const store = Store.start();
const port = await freePort();
const server = await serve(www, www, port);
const browser = await launch();
const origin = `http://127.0.0.1:${port}`;
try {
  const cases = { noConsentNoRequest, playedRunArrives, reloadMidBatch, offlineThenOnline, hiddenPageSends };
  await runCases('analytics test', 'DORVELA_ANALYTICS_TEST', cases, (name, run) => run(browser, origin, store));
  console.log('analytics figures', JSON.stringify(figures));
  console.log('analytics tests passed');
} catch (error) {
  console.error(error);
  process.exitCode = 1;
} finally {
  await browser.close();
  server.kill();
  store.stop();
}
