#include "platform/web/browser_storage.h"

#include <emscripten/emscripten.h>
#include <emscripten/em_js.h>

#include <cstdio>

namespace gy::web {

namespace {

BrowserStorage* g_storage = nullptr;

// IDBFS is Emscripten's file system over IndexedDB; syncfs(true) reads it in, syncfs(false)
// writes the folder's changes out. Both answer through the exported callbacks below.
EM_JS(void, gy_storage_mount, (const char* path), {
  var dir = UTF8ToString(path);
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
      Module._gy_storage_loaded(1, 0);
    }
  });
  // Hidden or left: what the game wrote goes out now, not half a second later.
  var flush = function() { Module._gy_storage_flush(); };
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);
});

EM_JS(void, gy_storage_sync, (), {
  FS.syncfs(false, function(err) {
    var at = stackSave();
    Module._gy_storage_synced(err ? 0 : 1, err ? allocateUTF8OnStack(String(err)) : 0);
    stackRestore(at);
  });
});

}  // namespace

BrowserStorage& BrowserStorage::Mount(const std::string& path, Ready ready) {
  static BrowserStorage storage;
  g_storage = &storage;
  storage.path_ = path;
  storage.ready_ = std::move(ready);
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

void BrowserStorage::Tick(std::uint64_t writes, double now) {
  if (persistent_ && sync_.Tick(writes, now)) gy_storage_sync();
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
