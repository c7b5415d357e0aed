// Runs inside the game's module, before its runtime starts: the browser's side of the
// game's storage and language.

// The data folder lives in IndexedDB. It is read in before main runs (the run waits for
// it), and written back whenever the game has made a durable write (see
// platform/BrowserStorage.cpp), one copy at a time.
var RD_DATA = '/data';
Module.storage = { loaded: false, writes: 0, failures: 0, busy: false, again: false, waiters: [] };

Module.persistStorage = function () {
  var s = Module.storage;
  if (!s.loaded) return;  // never write back over what could not be read
  if (s.busy) {
    s.again = true;
    return;
  }
  s.busy = true;
  FS.syncfs(false, function (err) {
    s.busy = false;
    if (err) {
      s.failures++;
      console.error('runway-duel: could not keep the data folder: ' + err);
    } else {
      s.writes++;
    }
    if (s.again) {
      s.again = false;
      Module.persistStorage();
      return;
    }
    var waiters = s.waiters;
    s.waiters = [];
    waiters.forEach(function (w) { w(); });
  });
};

// Resolves once every write asked for so far is in IndexedDB.
Module.storageSettled = function () {
  var s = Module.storage;
  if (!s.busy) return Promise.resolve();
  return new Promise(function (resolve) { s.waiters.push(resolve); });
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The game's language rule reads LANGUAGE as a list, best first; the browser's
  // languages are tags such as "pt-BR" or "zh-Hant-TW".
  var tags = navigator.languages && navigator.languages.length ? navigator.languages
                                                                : [navigator.language || 'en'];
  ENV.LANGUAGE = tags.map(function (t) { return String(t).replace(/-/g, '_'); }).join(':');

  FS.mkdir(RD_DATA);
  FS.mount(IDBFS, {}, RD_DATA);
  addRunDependency('rd-storage');
  FS.syncfs(true, function (err) {
    if (err) {
      // The game still runs, from an empty folder, and writes nothing back.
      console.error('runway-duel: the saved data could not be read: ' + err);
    } else {
      Module.storage.loaded = true;
    }
    removeRunDependency('rd-storage');
  });
});
