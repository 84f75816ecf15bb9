// The player's progress in the browser: the data dir (/persistent, as Paths says) is kept in
// IndexedDB. It is read in before the game starts; after a committed write the store asks for a
// sync, and all the requests of one frame make one sync. Should the browser refuse storage (a
// private window, a full quota), the page is told once and the game plays on from memory.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const dir = '/persistent';
  let failed = false;
  let running = false;
  let again = false;
  let queued = false;
  let pendingSince = null;  // when the oldest write not yet in a sync was requested
  let requested = 0;  // requests are numbered; every one up to dorvelaSyncedThrough is in IndexedDB
  Module.dorvelaSyncedThrough = 0;
  const report = function (error) {
    if (failed) return;
    failed = true;
    Module.dorvelaSyncedThrough = Infinity;  // nothing will last longer than the page now
    console.warn('storage: progress is kept for this visit only (' + error + ')');
    if (Module.onStorageRefused) Module.onStorageRefused(String(error));
  };
  const sync = function () {
    queued = false;
    if (running) { again = true; return; }
    if (pendingSince === null) return;  // an earlier sync already took these writes
    running = true;
    const since = pendingSince;
    const through = requested;
    const started = performance.now();
    pendingSince = null;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) report(error);
      else Module.dorvelaSyncedThrough = Math.max(Module.dorvelaSyncedThrough, through);
      if (!error && Module.onStorageSynced) Module.onStorageSynced(performance.now() - since, performance.now() - started);
      if (again) { again = false; sync(); }
    });
  };
  // True once every write asked for so far is in IndexedDB (or storage has been refused).
  Module.dorvelaStorageSettled = function () {
    return failed || (!running && !queued && !again && pendingSince === null);
  };
  Module.dorvelaRequestSync = function () {
    if (failed) return 0;
    if (pendingSince === null) pendingSince = performance.now();
    requested += 1;
    if (!queued) {
      queued = true;
      setTimeout(sync, 0);  // after the frame that asked: one sync for all of its writes
    }
    return requested;
  };
  FS.mkdir(dir);
  // Some webviews have no IndexedDB at all (or throw on reading it); emscripten's IDBFS would
  // abort the game then, so the data dir stays in memory instead.
  let available = false;
  try {
    available = !!(window.indexedDB || window.webkitIndexedDB);
  } catch (error) {
    report(error);
    return;
  }
  if (!available) {
    report('this browser has no IndexedDB');
    return;
  }
  try {
    FS.mount(IDBFS, {}, dir);
  } catch (error) {
    report(error);
    return;
  }
  addRunDependency('dorvela-storage');
  FS.syncfs(true, function (error) {
    if (error) report(error);
    removeRunDependency('dorvela-storage');
  });
});
