#include "platform/web/browser_storage.h"

#include <emscripten/emscripten.h>
#include <emscripten/em_js.h>

#include <cstdio>

namespace gy::web {

namespace {

BrowserStorage* g_storage = nullptr;

// IDBFS is Emscripten's file system over IndexedDB; syncfs(true) reads it in, syncfs(false)
// writes the folder's changes out. Both answer through the exported callbacks below.
// Besides IDBFS's own copy (FS.syncfs: it first reads what IndexedDB holds, asynchronously),
// the page keeps a mirror of what IndexedDB holds, so a copy can start its write transaction
// at once, within the call: the puts and deletes are queued before the call returns, which
// is what the browser lets finish when the page is hidden or closed right after.
EM_JS(void, gy_storage_mount, (const char* path), {
  var dir = UTF8ToString(path);
  Module.gySave = { dir: dir, mirror: null };
  try {
    FS.mkdirTree(dir);
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    var at = stackSave();
    Module._gy_storage_loaded(0, allocateUTF8OnStack('the save folder could not be mounted: ' + e));
    stackRestore(at);
    return;
  }
  FS.syncfs(true, function(err) {
    if (err) {
      var text = 'saved progress could not be read from the browser: ' + err;
      var at = stackSave();
      Module._gy_storage_loaded(0, allocateUTF8OnStack(text));
      stackRestore(at);
    } else {
      // Just read in: the folder is what IndexedDB holds, times included.
      Module.gySave.mirror = Module.gySaveTimes();
      Module._gy_storage_loaded(1, 0);
    }
  });
  // Hidden or left: what the game wrote goes out now, within this handler.
  var flush = function() { Module._gy_storage_flush(); };
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);
});

// The folder's paths and their change times, as IDBFS keys and stamps them.
EM_JS(void, gy_storage_define_times, (), {
  Module.gySaveTimes = function() {
    var times = {};
    IDBFS.getLocalSet({ mountpoint: Module.gySave.dir }, function(err, local) {
      if (err) throw err;
      Object.keys(local.entries).forEach(function(p) { times[p] = local.entries[p].timestamp.getTime(); });
    });
    return times;
  };
});

EM_JS(void, gy_storage_sync, (), {
  var save = Module.gySave;
  var answer = function(ok, text) {
    var at = stackSave();
    Module._gy_storage_synced(ok ? 1 : 0, ok ? 0 : allocateUTF8OnStack(String(text)));
    stackRestore(at);
  };
  var db = IDBFS.dbs[save.dir];
  if (!db || !save.mirror) {
    // IDBFS's own copy finds out what IndexedDB holds first; the mirror starts again after it.
    var times = Module.gySaveTimes();
    FS.syncfs(false, function(err) {
      if (!err) save.mirror = times;
      answer(!err, err);
    });
    return;
  }
  try {
    var now = Module.gySaveTimes();
    var mirror = save.mirror;
    var tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    var store = tx.objectStore(IDBFS.DB_STORE_NAME);
    // Folders before the files in them, as IDBFS orders them.
    Object.keys(now).sort().forEach(function(p) {
      if (mirror[p] === now[p]) return;
      IDBFS.loadLocalEntry(p, function(err, entry) {
        if (err) throw err;
        store.put(entry, p);
      });
    });
    Object.keys(mirror).forEach(function(p) { if (!(p in now)) store.delete(p); });
    save.mirror = now;
    tx.oncomplete = function() { answer(true); };
    tx.onabort = function() {
      save.mirror = null;  // not known any more: the next copy is IDBFS's whole one
      answer(false, tx.error || 'the copy was aborted');
    };
  } catch (e) {
    save.mirror = null;
    answer(false, e);
  }
});

}  // namespace

BrowserStorage& BrowserStorage::Mount(const std::string& path, Ready ready) {
  static BrowserStorage storage;
  g_storage = &storage;
  storage.path_ = path;
  storage.ready_ = std::move(ready);
  gy_storage_define_times();
  gy_storage_mount(path.c_str());
  return storage;
}

void BrowserStorage::Loaded(bool ok, const std::string& problem) {
  persistent_ = ok;
  if (ready_) {
    Ready ready = std::move(ready_);
    ready_ = nullptr;
    ready(*this, ok, problem);
  }
}

void BrowserStorage::Tick(std::uint64_t writes, std::uint64_t urgentWrites, double now) {
  if (persistent_ && sync_.Tick(writes, urgentWrites, now)) gy_storage_sync();
}

void BrowserStorage::SyncNow() {
  if (persistent_ && sync_.Flush()) gy_storage_sync();
}

void BrowserStorage::Final(std::uint64_t writes) {
  sync_.Saw(writes);
  SyncNow();
}

void BrowserStorage::Synced(bool ok, const std::string& problem) {
  if (ok) {
    warned_ = false;
  } else if (!warned_) {
    // One line when copying out starts failing (a full quota); the next change tries again.
    std::fprintf(stderr, "gearyard: progress could not be saved in the browser: %s\n", problem.c_str());
    warned_ = true;
  }
  if (sync_.Ended(ok)) gy_storage_sync();
}

}  // namespace gy::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void gy_storage_loaded(int ok, const char* problem) {
  if (gy::web::g_storage != nullptr) gy::web::g_storage->Loaded(ok != 0, problem != nullptr ? problem : "");
}

EMSCRIPTEN_KEEPALIVE void gy_storage_synced(int ok, const char* problem) {
  if (gy::web::g_storage != nullptr) gy::web::g_storage->Synced(ok != 0, problem != nullptr ? problem : "");
}

EMSCRIPTEN_KEEPALIVE void gy_storage_flush() {
  if (gy::web::g_storage != nullptr) gy::web::g_storage->SyncNow();
}

}  // extern "C"
