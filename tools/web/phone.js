// What makes the page a phone app: its offline copy (sw.js), the safe area around a notch passed
// to the game, the share sheet, links in a new tab, race links in and out, and quiet while the
// page is out of sight.
'use strict';
window.DorvelaPhone = (function () {
  const stem = new URLSearchParams(location.search).has('test') ? 'dorvela-test' : 'dorvela';

  // The game's files are read once, at the start. Should a new build take over while they are
  // still coming in, the page starts again so that all of them come from that build. On a first
  // visit the page waits for the offline copy to be filled and then loads from it, so each file
  // crosses the network once; the copy's progress arrives as 'dorvela-progress' events. Where
  // there is no offline copy (no service workers, or its install failed) the page loads directly.
  let started = false;
  const ready = new Promise((resolve) => {
    if (!('serviceWorker' in navigator)) return resolve();
    const workers = navigator.serviceWorker;
    const hadCopy = !!workers.controller;
    workers.addEventListener('controllerchange', () => {
      if (hadCopy && !started) location.reload();
      else resolve();
    });
    workers.addEventListener('message', (event) => {
      const message = event.data || {};
      if (message.dorvela === 'progress')
        window.dispatchEvent(new CustomEvent('dorvela-progress', { detail: message }));
      else if (message.dorvela === 'install-failed' && !hadCopy) resolve();
    });
    workers.register('sw.js?stem=' + stem).then((registration) => {
      // The browser looks for a new build in its own time (minutes, here); each start asks at once.
      if (hadCopy) registration.update().catch(() => {});
      const installing = registration.installing;
      if (!installing) return resolve();  // nothing new to install: the copy in use serves
      installing.addEventListener('statechange', () => { if (installing.state === 'redundant') resolve(); });
    }).catch((error) => {
      console.warn('offline copy unavailable: ' + error);
      resolve();
    });
    if (hadCopy) resolve();
  });

  function download(file) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(file);
    link.download = file.name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function share(Module, path, subject, text) {
    const file = new File([Module.FS.readFile(path)], 'dorvela.jpg', { type: 'image/jpeg' });
    const data = { files: [file], title: subject };
    if (text) data.text = text;
    if (!navigator.canShare || !navigator.canShare({ files: [file] })) return download(file);
    // A player who closes the sheet has chosen; any other refusal still gets the picture.
    navigator.share(data).catch((error) => { if (error.name !== 'AbortError') download(file); });
  }

  // A race link: the share sheet where there is one, else the clipboard (the page says so).
  function shareLink(url, subject, text) {
    const copy = () => {
      if (!navigator.clipboard || !navigator.clipboard.writeText) return;
      navigator.clipboard.writeText(url)
        .then(() => window.dispatchEvent(new CustomEvent('dorvela-toast', { detail: 'Bağlantı kopyalandı. Arkadaşına gönder!' })))
        .catch(() => {});
    };
    const data = { title: subject, text: text, url: url };
    if (!navigator.share || (navigator.canShare && !navigator.canShare(data))) return copy();
    navigator.share(data).catch((error) => { if (error.name !== 'AbortError') copy(); });
  }

  // A page opened at a race link hands it to the game once the game can take it, and drops it
  // from the address so a reload does not start the race again.
  function handOverRaceLink() {
    if (!location.hash.includes('yaris=')) return;
    const link = location.href;
    history.replaceState(null, '', location.pathname + location.search);
    whenReady(() => callGame('dorvela_open_race_link', link));
  }

  function openLink(url) {
    const link = document.createElement('a');
    link.href = url;
    link.target = '_blank';
    link.rel = 'noopener noreferrer';
    link.click();
  }

  // Every call from a page script into the game goes through here. Emscripten defines its
  // exports before the WebAssembly exists, and on a slow phone that compile takes seconds:
  // a call made then would throw, so until the runtime is ready it is not made (callers that
  // must be heard use whenReady).
  let runtimeReady = false;
  let onReady = [];
  function callGame(name, ...args) {
    if (!runtimeReady) return undefined;
    // A string crosses as a C string, copied for the length of the call.
    if (args.some((a) => typeof a === 'string'))
      return window.Module.ccall(name, null, args.map((a) => (typeof a === 'string' ? 'string' : 'number')), args);
    return window.Module['_' + name](...args);
  }
  function whenReady(run) {
    if (runtimeReady) run();
    else onReady.push(run);
  }
  function runtimeStarted() {
    runtimeReady = true;
    const waiting = onReady;
    onReady = [];
    for (const run of waiting) run();
  }

  // env(safe-area-inset-*) reaches script only through a style; the probe carries it as padding.
  function watchSafeArea(canvas) {
    const probe = document.getElementById('safe-probe');
    let last = '';
    const report = () => {
      if (!runtimeReady || !probe || !canvas.clientWidth) return;
      const style = getComputedStyle(probe);
      const css = ['Left', 'Top', 'Right', 'Bottom'].map((side) => parseFloat(style['padding' + side]) || 0);
      const scale = canvas.width / canvas.clientWidth;
      const key = css.join(',') + '@' + canvas.width + 'x' + canvas.height;
      if (key === last) return;
      last = key;
      callGame('dorvela_set_safe_area', css[0] * scale, css[1] * scale, css[2] * scale, css[3] * scale);
    };
    for (const type of ['resize', 'orientationchange']) window.addEventListener(type, report);
    setInterval(report, 500);
    return report;
  }

  // Out of sight the browser stops the frames, so the game hears of it only on return; the
  // sound stops here at once and comes back once the game has had a frame to pause itself.
  function quietWhileHidden(audioContexts) {
    window.dorvelaAudioStates = () => audioContexts.map((c) => c.state);
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) {
        for (const c of audioContexts) if (c.state === 'running') c.suspend().catch(() => {});
        return;
      }
      requestAnimationFrame(() => requestAnimationFrame(() => {
        for (const c of audioContexts) if (c.state === 'suspended') c.resume().catch(() => {});
      }));
    });
  }

  // Right after a turn the browser may send touches it will not let anyone cancel (a scroll may
  // be under way, it thinks, though touch-action: none leaves nothing to scroll). The game cancels
  // every touch it takes; for those the call only logs an error, so it is made a no-op there.
  function passUncancelableTouches() {
    for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
      window.addEventListener(type, (event) => {
        if (!event.cancelable) event.preventDefault = () => {};
      }, { capture: true, passive: true });
    }
  }

  function attach(Module, canvas, audioContexts) {
    passUncancelableTouches();
    Module.dorvelaShare = (path, subject, text) => share(Module, path, subject, text);
    Module.dorvelaOpenLink = openLink;
    Module.dorvelaShareLink = shareLink;
    handOverRaceLink();
    window.addEventListener('hashchange', handOverRaceLink);
    const report = watchSafeArea(canvas);
    quietWhileHidden(audioContexts);
    const pageReady = Module.onRuntimeInitialized;
    Module.onRuntimeInitialized = () => {
      started = true;
      if (pageReady) pageReady();
      runtimeStarted();
      // After main has made the engine: the first frame is the first that can take the insets.
      requestAnimationFrame(report);
    };
  }

  return { ready, attach, stem, callGame, whenReady, isRuntimeReady: () => runtimeReady };
})();
