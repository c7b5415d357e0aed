// Runs inside the game's module, before its runtime starts: the browser's side of the
// game's storage and language.

// The data folder lives in IndexedDB. It is read in before main runs (the run waits for
// it), and written back whenever the game has made a durable write (see
// platform/BrowserStorage.cpp), one copy at a time.
var RD_DATA = '/data';
Module.storage = { loaded: false, writes: 0, failures: 0, busy: false, again: false, waiters: [],
                   leaving: 0 };

// As the page goes away, an IndexedDB write begun then may never finish. The data
// folder's own files (the preferences and the save file among them) are then also kept
// in localStorage, which takes them at once; the next start puts them back over what
// IndexedDB held, and they are dropped once IndexedDB has a copy taken after them.
var RD_LEAVING = 'runway-duel.leaving';
var RD_LEAVING_FILE_LIMIT = 512 * 1024;

function rdKeptName(name) {
  // A plain name in the data folder: no path, no lock, no temporary file of a write.
  return /^[A-Za-z0-9][A-Za-z0-9._-]*$/.test(name) && name !== 'runway-duel.lock' &&
         name.indexOf('.rd-tmp-') < 0;
}

function rdToBase64(bytes) {
  var text = '';
  for (var i = 0; i < bytes.length; i += 0x8000)
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

function rdFromBase64(text) {
  var raw = atob(text), bytes = new Uint8Array(raw.length);
  for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
  return bytes;
}

Module.keepForLeaving = function () {
  var s = Module.storage;
  if (!s.loaded) return;
  var files = {};
  try {
    FS.readdir(RD_DATA).forEach(function (name) {
      if (!rdKeptName(name)) return;
      var path = RD_DATA + '/' + name, stat = FS.stat(path);
      if (FS.isFile(stat.mode) && stat.size <= RD_LEAVING_FILE_LIMIT)
        files[name] = rdToBase64(FS.readFile(path));
    });
    localStorage.setItem(RD_LEAVING, JSON.stringify({ files: files }));
    s.leaving++;
  } catch (e) {
    console.error('runway-duel: could not keep the data folder as the page left: ' + e);
  }
  Module.persistStorage();
};

// What the page kept as it last went away, back in the data folder; true if any.
function rdRestoreLeaving() {
  var kept = null;
  try {
    kept = JSON.parse(localStorage.getItem(RD_LEAVING) || 'null');
  } catch (e) {
    console.error('runway-duel: what the page kept as it left cannot be read: ' + e);
  }
  if (!kept || typeof kept.files !== 'object' || kept.files === null) return false;
  Object.keys(kept.files).forEach(function (name) {
    if (!rdKeptName(name) || typeof kept.files[name] !== 'string') return;
    try {
      FS.writeFile(RD_DATA + '/' + name, rdFromBase64(kept.files[name]));
    } catch (e) {
      console.error('runway-duel: could not put back ' + name + ': ' + e);
    }
  });
  return true;
}

Module.persistStorage = function () {
  var s = Module.storage;
  if (!s.loaded) return;  // never write back over what could not be read
  if (s.busy) {
    s.again = true;
    return;
  }
  s.busy = true;
  var covers = s.leaving;  // what localStorage holds is in this copy
  FS.syncfs(false, function (err) {
    s.busy = false;
    if (err) {
      s.failures++;
      console.error('runway-duel: could not keep the data folder: ' + err);
    } else {
      s.writes++;
      if (covers > 0 && covers === s.leaving) {
        try { localStorage.removeItem(RD_LEAVING); } catch (e) { /* kept a while longer */ }
      }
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
      // The page went away last time before IndexedDB took its last files: they are
      // newer than what it holds. Kept there at once, then dropped from localStorage.
      if (rdRestoreLeaving()) {
        Module.storage.leaving++;
        Module.persistStorage();
      }
    }
    removeRunDependency('rd-storage');
  });
});
