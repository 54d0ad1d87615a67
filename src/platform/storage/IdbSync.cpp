/*
 * Bridges the C++ side to emscripten's IDBFS through small JavaScript bodies. The mount begins an
 * asynchronous read whose end calls back into C++ through vantrel_idb_loaded. Flush state lives on
 * the JavaScript Module object and is created by the mount, so a Flush before MountAndLoad does
 * nothing.
 */
#include "platform/storage/IdbSync.h"

#include <emscripten/emscripten.h>

#include "platform/core/Log.h"

namespace {
void (*gLoaded)(bool) = nullptr;
}  // namespace

// The reason is on the page's console; the game's log says what follows from it.
extern "C" EMSCRIPTEN_KEEPALIVE void vantrel_idb_loaded(int ok) {
  if (!ok) Log::Error("STORAGE", "the saved game could not be read from IndexedDB: starting a fresh game");
  if (gLoaded) gLoaded(ok != 0);
}

// clang-format off
EM_JS(void, vantrel_idb_mount, (const char* folder), {
  const path = UTF8ToString(folder);
  Module.vantrelIdb = { running: false, again: false, done: 0 };
  try {
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    console.error("STORAGE: IndexedDB cannot be mounted: " + e);
    Module._vantrel_idb_loaded(0);
    return;
  }
  FS.syncfs(true, (err) => {
    if (err) console.error("STORAGE: reading IndexedDB failed: " + err);
    Module._vantrel_idb_loaded(err ? 0 : 1);
  });
});

EM_JS(void, vantrel_idb_flush, (), {
  const state = Module.vantrelIdb;
  if (!state) return;
  if (state.running) { state.again = true; return; }
  state.running = true;
  FS.syncfs(false, function done(err) {
    // A failed pass is still counted in done, so the counter tells that a pass ended, not that it
    // succeeded.
    if (err) console.error("STORAGE: writing to IndexedDB failed: " + err);
    state.done++;
    // Requests made during a pass collapse into one more: three quick Flush calls give two passes
    // and raise done by 2. running stays true between them.
    if (state.again) { state.again = false; FS.syncfs(false, done); return; }
    state.running = false;
  });
});

EM_JS(int, vantrel_idb_flushes_done, (), { return Module.vantrelIdb ? Module.vantrelIdb.done : 0; });
EM_JS(int, vantrel_idb_flush_pending, (), {
  return Module.vantrelIdb && (Module.vantrelIdb.running || Module.vantrelIdb.again) ? 1 : 0;
});
// clang-format on

namespace IdbSync {
void MountAndLoad(const std::string& folder, void (*loaded)(bool ok)) {
  // Stored first, because a mount that throws reports back before vantrel_idb_mount returns.
  gLoaded = loaded;
  vantrel_idb_mount(folder.c_str());
}
void Flush() { vantrel_idb_flush(); }
int FlushesDone() { return vantrel_idb_flushes_done(); }
bool FlushPending() { return vantrel_idb_flush_pending() != 0; }
}  // namespace IdbSync
