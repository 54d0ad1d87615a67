// WebReplays: replays in the browser page, as in the desktop window.
//
// - The page's game records every match (WindowRecording over the page's frames) and saves it
//   to replays/ in the data folder, which goes to IndexedDB at once.
// - "Watch replay" flushes the saved game to IndexedDB, then opens the page again with
//   ?replay=NAME. That page plays the replay as `vantrel --replay` does: on a store in memory
//   and a scratch data folder seeded from its starting state, with the replay bar; it never
//   writes to IndexedDB, so a playback cannot change the saved game. At the replay's end (after
//   a moment on its last frame), or on the bar's back key (Escape, a phone's back key, a tap on
//   the bar), it opens the page without ?replay: the game again. A replay that cannot be played
//   gives a log line and goes straight back.
#pragma once

#include <string>

#include "main/LaunchOptions.h"
#include "platform/core/Json.h"

class GameLauncher;
class ReplayRecorder;
class Scene;
class WebApp;

namespace WebReplays {
// Before the page's game scene is first built: its matches are recorded from then on.
void RecordMatches(WebApp& app, GameLauncher& launcher, ReplayRecorder& recorder, const LaunchOptions& options);
void GameSceneBuilt();  // after the launcher first built it
// After each of the game's frames; `reloaded`: the launcher built the game scene again.
void AfterGameFrame(bool reloaded);

// The ?replay=NAME page, once IndexedDB has been read into `dataFolder`.
void Watch(const std::string& name, const std::string& dataFolder);
bool watching();
Scene* watchedScene();  // the scene the replay plays on; none before it is built

// For the page's debug view: "replays" (the kept ones, oldest first) in the game, "replay"
// (name, frame, frames, divergedAt, finished) while one plays.
void AddToDebugView(Json& state);
}  // namespace WebReplays
