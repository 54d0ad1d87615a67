// WindowRecording: every match played in the window is recorded and saved to replays/ when
// it ends.
//
// The window's game scene outlives its matches, and its home screen changes the arena in ways
// no replay could build again (bots roam, draw stored records, grow), so each match asked for
// (PLAY, play again, a map, a quest's go button) is played on a game scene of its own, built
// as a replay builds one: clocks held, a fresh seed, the ads service new, the saved game as it
// stands. The replay holds that scene's frames from its build to the end of the frame of the
// human's final death or victory, and is saved then, through ReplayStore, before the end
// screen shows (its delay is seconds; a victory shows it in that frame, so the end screen
// should look the replay up when it is asked for).
//
// While a match is recorded:
// - the clocks are read once a frame, on the millisecond grid, and the frame steps the time
//   they moved (at most maxFrameTime), so a replay repeats both exactly;
// - the match's start and the revive offer's answers act at the start of a frame, recorded as
//   its actions (Act is what a replay does with them at the same point);
// - the screen's size is recorded before the first frame and whenever it changes (a bot's
//   self-kill out of view depends on the view's shape), so a replay plays it at that size in a
//   window of any shape.
//
// The desktop window and the browser page record alike: each hands in its frames (Step from
// its step of a frame, AfterFrame after it) and how it drives a scene (RecordedWindow).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "main/HeadlessMatch.h"
#include "main/MatchSummary.h"
#include "main/LaunchOptions.h"
#include "platform/app/FrameStats.h"
#include "replay/Replay.h"

class DesktopApp;
class GameLauncher;
class ReplayRecorder;
class Scene;

// How the app whose frames are recorded drives its scenes.
struct RecordedWindow {
  std::function<Scene&()> scene;         // the scene it drives now
  std::function<void(Scene&)> setScene;  // drives another from the next frame on
};

class WindowRecording {
public:
  // `options`: the run's (its --env holds for every match). Installs the window's clocks.
  WindowRecording(RecordedWindow window, GameLauncher& launcher, ReplayRecorder& recorder, const LaunchOptions& options);
  WindowRecording(DesktopApp& app, GameLauncher& launcher, ReplayRecorder& recorder, const LaunchOptions& options);
  ~WindowRecording();

  float maxFrameTime = 0.1f;  // seconds: a longer frame is stepped as this long

  void Attach();          // on the game scene just launched: a match asked for comes here
  void Step(float dt);    // the app's step of a frame (DesktopApp::stepFrame), dt in seconds
  bool AfterFrame();      // after each frame: true when a match's scene was built
  bool recording() const { return _recording; }
  const std::string& lastSaved() const { return _lastSaved; }  // the newest replay's name

  // A recorded action's effect, as the window took it (a replay calls it before its frame).
  static void Act(const ReplayAction& action);

private:
  void BeginMatch();
  void Save();

  RecordedWindow _window;
  GameLauncher& _launcher;
  ReplayRecorder& _recorder;
  LaunchOptions _options;
  LaunchOptions _match;  // the recorded match's own, as a replay of it has them
  Scene* _scene = nullptr;
  bool _asked = false, _askedInMap = false;
  bool _recording = false, _ending = false, _startQueued = false, _screenOpened = false;
  std::vector<ReplayAction> _queued;
  int64_t _lastMs = 0;
  int64_t _recordedScreen = -1;  // the screen size last recorded (a ScreenSize value)
  double _seconds = 0;
  FrameStats _frames;
  size_t _matchStartFrame = 0;
  HumanResult _human;
  std::string _lastSaved;
};
