// WebApp: the game in a browser page. The window driver (DesktopApp: SDL on the page's canvas,
// WebGL 1 through its GL ES 2 context, the same touch, mouse and key handling) runs one frame
// per animation frame the browser asks for (emscripten_set_main_loop); the browser paces the
// frames, so nothing here waits.
//
// - The canvas takes its size from the page's style and draws at the device's pixels
//   (devicePixelRatio); the UI scales from its reference canvas as on desktop.
// - A hidden page gets no animation frames, so the game stops; onFocusChanged(false) is called
//   when the page is hidden or loses focus and (true) when it returns, as a desktop window's
//   focus changes are, so the game can count the time away by its clocks.
// - While the UI wants text (Input::SetTextInputActive) a hidden text field on the page has the
//   focus, so a phone shows its keyboard; what is typed there reaches Input as text.
// - Fixed-step runs (the stats page) step the scene by `fixedFrameTime` instead of the real
//   time, and the app's clocks follow those steps, as headless runs do, so a seed gives the same
//   match. With a step budget they take as many steps back to back as fit in it, then leave the
//   rest of the browser frame to the page: a headless run steps without pause, and a step taken
//   after 16 ms of idling costs about three times as much on either build (cold caches), so
//   only steps taken alike compare.
#pragma once

#include <functional>

#include "platform/app/DesktopApp.h"
#include "platform/app/FrameStats.h"
#include "platform/core/Clock.h"

class Scene;

class WebApp {
public:
  explicit WebApp(Scene& scene) : _scene(&scene), _window(scene) {}
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  bool Open();  // false, with a log line, when no WebGL context could be made
  // Hands the frames to the browser and returns at once; `afterFrame` runs after each one.
  void Start(std::function<void()> afterFrame);
  // Drives another scene from the next frame on (the loading scene hands over to the game's).
  void SetScene(Scene& scene);
  void Stop();  // no more frames (and no more steps of the current one)

  float fixedFrameTime = 0;  // seconds; 0: the real frame time (capped as on desktop)
  // Fixed-step runs: milliseconds of each browser frame spent on steps taken back to back (at
  // least one a frame; 0: one a frame, the match at its own pace).
  double stepBudgetMs = 0;
  std::function<void(bool focused)> onFocusChanged;

  const FrameStats& stats() const { return _stats; }  // wall milliseconds of each scene step
  DesktopApp& window() { return _window; }

private:
  static void Frame(void* self);
  static int WatchEvent(void* self, union SDL_Event* event);
  void SyncKeyboardField();

  Scene* _scene;
  DesktopApp _window;
  ManualClock _steps;  // the clocks of a fixed-step run
  std::function<void()> _afterFrame;
  FrameStats _stats;
  bool _keyboardShown = false;
  bool _stopped = false;
};
