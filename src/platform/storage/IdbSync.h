// IdbSync: the browser's app data folder kept in IndexedDB through emscripten's IDBFS.
//
// MountAndLoad mounts IDBFS on the folder and copies what IndexedDB holds into it; `loaded`
// runs once that is done, from the browser's event loop, with false when IndexedDB could not be
// read (private mode, storage refused, a damaged database): the folder then starts empty, a
// "STORAGE" line says so, and the game runs as a fresh one (its changes still live until the
// page closes). Flush starts copying the folder's changes into IndexedDB now; a flush asked for
// while one runs is run once more after it, so the last change always gets written.
#pragma once

#include <string>

namespace IdbSync {
void MountAndLoad(const std::string& folder, void (*loaded)(bool ok));
void Flush();
int FlushesDone();   // completed flushes since start-up (the page's tests wait on it)
bool FlushPending(); // a flush runs or waits
}  // namespace IdbSync
