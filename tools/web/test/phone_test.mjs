// The page as a phone app, in Debian's headless chromium as a 2400x1080 phone: the manifest and
// its icons, the offline copy (installed, played offline, replaced whole by a new build), the
// safe area around a notch, a hidden tab pausing the run, the share sheet and vibration, and a
// race link shared from one phone and opened on another.
//
// Usage: node phone_test.mjs BUILD_WEB_DIR   (screenshots under BUILD_WEB_DIR/shots)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import { GamePage, OFFLINE_ERRORS, PHONE, buildFolders, freePort, launch, poll, runCases, serve } from './game_page.mjs';

const { www, shots } = buildFolders();
const webTools = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');
const open = (browser, origin, shape = PHONE) => GamePage.open(browser, { origin, shape, name: 'phone-app', shots });

// The offline set as the service worker holds it: cache names and the files in the one in use.
async function offlineSet(page) {
  return page.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const files = {};
    for (const name of names)
      files[name] = (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname);
    return { names, files, controlled: !!navigator.serviceWorker.controller };
  });
}

async function manifestAndIcons(browser, origin) {
  const page = await open(browser, origin);
  await page.goto();
  const href = await page.page.evaluate(() => document.querySelector('link[rel=manifest]').href);
  const manifest = await page.page.evaluate(async (url) => (await fetch(url)).json(), href);
  assert.equal(manifest.name, 'DORVELA');
  assert.equal(manifest.lang, 'tr');
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  assert.match(manifest.description, /[ğüşıöçİ]/, 'the description is Turkish');
  assert.ok(manifest.icons.some((i) => i.purpose === 'maskable'), 'a maskable icon');
  for (const icon of manifest.icons) {
    const size = await page.page.evaluate(async (src) => {
      const response = await fetch(src);
      if (!response.ok || response.headers.get('Content-Type') !== 'image/png') return null;
      const picture = await createImageBitmap(await response.blob());
      return `${picture.width}x${picture.height}`;
    }, new URL(icon.src, href).href);
    assert.equal(size, icon.sizes, `${icon.src} is served as a PNG of its size`);
  }
  await page.close();
}

async function offlinePlay(browser, origin) {
  const page = await open(browser, origin);
  await page.goto();
  await page.toMenu();
  const set = await offlineSet(page);
  assert.equal(set.names.length, 1, 'one offline set');
  for (const file of ['/index.html', '/phone.js', '/dorvela-test.wasm', '/dorvela-test.data', '/dorvela-test.js'])
    assert.ok(set.files[set.names[0]].includes(file), `${file} is in the offline set`);
  await page.shot('installed');
  await page.stored();  // the accepted consent reaches IndexedDB
  page.expectedErrors = OFFLINE_ERRORS;
  await page.context.setOffline(true);
  await page.page.reload();
  const menu = await page.ready('menu');
  assert.equal(menu.consent, true, 'progress (the accepted consent) kept offline');
  const coins = menu.coins;
  await page.startRun();
  const gas = await page.where('gameplay', 'GasPedal');
  await page.touch('touchStart', [gas]);
  await page.until((s) => s.distance >= 20 && s.coins > coins, 'a run driven offline', 60000);
  await page.shot('offline');
  await page.touch('touchEnd', []);
  await page.close();
}

// A new build on the server: its offline set replaces the old one whole at the next start.
async function newBuildReplacesTheSet(browser) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dorvela-www-'));
  fs.cpSync(www, dir, { recursive: true });
  const port = await freePort();
  const server = await serve(www, dir, port);
  try {
    const page = await open(browser, `http://127.0.0.1:${port}`);
    await page.goto();
    await page.toMenu();
    const before = await offlineSet(page);
    fs.appendFileSync(path.join(dir, 'index.html'), '\n<!-- build two -->\n');
    fs.appendFileSync(path.join(dir, 'dorvela-test.js'), '\n// build two\n');
    execFileSync('python3', [path.join(webTools, 'stamp_build.py'), dir, path.join(webTools, 'sw.js')]);
    await page.page.reload();  // finds the new build, which installs whole and takes over
    await poll(() => page.page.evaluate(async (old) => {
      const names = await caches.keys();
      return names.length === 1 && names[0] !== old;
    }, before.names[0]), 'the new build\'s set alone', 240000);
    await page.page.reload();
    await page.toMenu();
    const after = await offlineSet(page);

    assert.equal(after.names.length, 1, 'only the new set is left');
    assert.notEqual(after.names[0], before.names[0]);
    const marks = await page.page.evaluate(async (name) => {
      const cache = await caches.open(name);
      const text = async (file) => (await (await cache.match(file)).text());
      return [(await text('index.html')).includes('build two'), (await text('dorvela-test.js')).includes('build two')];
    }, after.names[0]);
    assert.deepEqual(marks, [true, true], 'the page and its script both come from the new build');
    await page.close();
  } finally {
    server.kill();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Insets as a phone with a notch reports them (CSS pixels), through the page's own probe.
async function notch(browser, origin) {
  for (const shape of [PHONE, { ...PHONE, viewport: { width: 960, height: 540 } }]) {
    const page = await open(browser, origin, shape);
    await page.goto();
    await page.toMenu();
    await page.startRun();
    const names = ['BrakePedal', 'GasPedal', 'Pause', 'Coins', 'Horn'];
    const plain = {};
    for (const n of names) plain[n] = await page.where('gameplay', n);
    const inset = { left: 44, right: 44, bottom: 20 };
    await page.page.addStyleTag({ content: `#safe-probe { padding: 0 ${inset.right}px ${inset.bottom}px ${inset.left}px !important; }` });
    const width = shape.viewport.width;
    // The watcher looks every 500 ms; the game lays out again on the frame after.
    await poll(async () => (await page.where('gameplay', 'Pause')).x !== plain.Pause.x, 'controls moved for the notch');
    await page.frames(2);
    for (const n of names) {
      const at = await page.where('gameplay', n);
      const edge = plain[n].x < width / 2 ? 1 : -1;  // left-anchored move right, right-anchored left
      assert.ok(Math.abs(at.x - plain[n].x - edge * inset.left) < 2, `${n} keeps clear of the notch (${width})`);
      assert.ok(at.x > inset.left && at.x < width - inset.right, `${n} inside the safe area`);
    }
    if (width === 1200) await page.shot('notch');
    await page.close();
  }
}

async function hiddenTabPauses(browser, origin) {
  const page = await open(browser, origin);
  await page.goto();
  await page.toMenu();
  await page.startRun();
  const hide = (hidden) => page.page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await hide(true);
  await poll(async () => (await page.page.evaluate(() => window.dorvelaAudioStates())).every((s) => s !== 'running'),
             'sound stopped while hidden');
  await hide(false);
  await page.ready('pause');
  const at = (await page.state()).distance;
  assert.equal((await page.frames(30)).distance, at, 'the run stands still on its pause screen');
  await page.shot('hidden-paused');
  await page.close();
}

async function shareAndVibration(browser, origin) {
  const page = await open(browser, origin);
  await page.page.addInitScript(() => {
    window.shared = [];
    window.buzzes = [];
    navigator.canShare = (data) => !!data.files;
    navigator.share = async (data) => {
      const file = data.files[0];
      const bytes = new Uint8Array(await file.arrayBuffer());
      const picture = await createImageBitmap(file);
      window.shared.push({ title: data.title, type: file.type, magic: Array.from(bytes.slice(0, 3)),
                           size: `${picture.width}x${picture.height}` });
    };
    navigator.vibrate = (pattern) => { window.buzzes.push(pattern); return true; };
  });
  await page.goto();
  await page.toMenu();
  await page.tap('menu', 'Share');
  await page.tap('share', 'Screenshot');
  await page.page.waitForFunction(() => window.shared.length === 1, null, { timeout: 60000 });
  const shared = (await page.page.evaluate(() => window.shared))[0];
  assert.deepEqual(shared, { title: 'DORVELA', type: 'image/jpeg', magic: [0xff, 0xd8, 0xff], size: '2400x1080' });

  // On by default: a coin taken buzzes; switched off (stored), nothing does, even after a reload.
  await page.ready('menu');
  const coins = (await page.state()).coins;
  await page.startRun();
  await page.touch('touchStart', [await page.where('gameplay', 'GasPedal')]);
  await page.until((s) => s.coins > coins, 'a coin taken', 60000);
  await page.touch('touchEnd', []);
  assert.ok((await page.page.evaluate(() => window.buzzes)).some((p) => p.length === 1), 'the coin buzzed');
  await page.tap('gameplay', 'Pause');
  await page.tap('pause', 'Garage');
  await page.tap('menu', 'Settings');
  await page.tap('settings', 'Toggle');
  await poll(() => page.where('settings', 'KAPALI'), 'the switch reading off');
  await page.stored();
  await page.page.reload();
  await page.toMenu();
  await page.tap('menu', 'Settings');
  await page.ready('settings');
  assert.ok(await page.where('settings', 'KAPALI'), 'the switch is stored');
  await page.tap('settings', 'Close');
  await page.ready('menu');
  const before = (await page.page.evaluate(() => window.buzzes)).length;
  const coinsNow = (await page.state()).coins;
  await page.startRun();
  await page.touch('touchStart', [await page.where('gameplay', 'GasPedal')]);
  await page.until((s) => s.coins > coinsNow, 'another coin taken', 60000);
  await page.touch('touchEnd', []);
  assert.equal((await page.page.evaluate(() => window.buzzes)).length, before, 'no buzz with the switch off');
  await page.close();
}

// A run's ghost shared as a link through the share sheet, then opened on another phone (a
// fresh browser): after its consent screen the friend's course starts against the ghost.
async function raceLinkRoundTrip(browser, origin) {
  const sender = await open(browser, origin);
  await sender.page.addInitScript(() => {
    window.sharedLinks = [];
    navigator.canShare = (data) => !data.files;
    navigator.share = async (data) => { window.sharedLinks.push(data); };
  });
  await sender.goto();
  await sender.toMenu();
  await sender.startRun();
  // A short run that ends on fuel: the test build leaves a few per cent in the tank.
  await sender.leaveFuel(0.03);
  await sender.touch('touchStart', [await sender.where('gameplay', 'GasPedal')]);
  await sender.until((s) => s.screens.includes('gameover') && !s.fading, 'the run over', 240000);
  await sender.touch('touchEnd', []);
  await sender.gameOverToGarage();
  await sender.tap('menu', 'Share');
  await sender.tap('share', 'Send');  // the first course's row: Adana, just driven
  const shared = await poll(async () => (await sender.page.evaluate(() => window.sharedLinks))[0], 'a shared link');
  assert.equal(shared.title, 'DORVELA');
  assert.match(shared.text, /Adana/);
  assert.ok(shared.url.startsWith(origin + '/#yaris='), shared.url);
  await sender.close();

  const friend = await open(browser, origin);
  await friend.page.goto(shared.url.replace('/#', '/?test#'));
  await friend.toMenu().catch(() => {});  // the race may take the menu's place at once
  await friend.until((s) => s.race === 'ARKADAŞIN' && s.screens.includes('gameplay'), 'the race on');
  assert.equal(await friend.page.evaluate(() => location.hash), '', 'the link left the address');
  await friend.shot('race-link');
  await friend.close();
}

// Every case (or the one named by DORVELA_PHONE_TEST) against the build served here.
const port = await freePort();
const server = await serve(www, www, port);
const browser = await launch();
try {
  const cases = { manifestAndIcons, offlinePlay, newBuildReplacesTheSet, notch, hiddenTabPauses, shareAndVibration, raceLinkRoundTrip };
  await runCases('phone test', 'DORVELA_PHONE_TEST', cases, (name, run) => run(browser, `http://127.0.0.1:${port}`));
  console.log('phone tests passed');
} catch (error) {
  console.error(error);
  process.exitCode = 1;
} finally {
  await browser.close();
  server.kill();
}
