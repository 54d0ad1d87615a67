// DesktopApp: the game in a desktop window. An SDL2 window (portrait 540 x 960 by default,
// resizable, F11 toggles fullscreen) with an OpenGL ES 2 context; each frame it feeds SDL's
// mouse, touch and keyboard events to Input, steps the scene with the frame's real time
// (capped, so a stall never turns into a jump) and shows what the render system drew.
//
// - The frame rate is capped at targetFrameRate (60, or 30 on the low setting) whether or not
//   vsync holds; with vsync the swap waits for the display as well. Application::
//   targetFrameRate (the game's setting) is taken up at every frame; Application::Quit ends
//   the loop after the frame.
// - The scene's seconds since start-up come from the app's monotonic clock (Clock), so time
//   out of focus counts; the frame time alone is capped.
// - Pointer positions reach Input in drawable pixels from the lower left corner; a wheel turn
//   arrives as a Scroll pointer event at the mouse position.
// - SDL's text input is on exactly while the UI asks for it (Input::SetTextInputActive);
//   typed text and editing keys then reach Input as TextEvents.
// - Open() installs a GLES2Backend on the scene's RenderSystem; Close() (or the destructor)
//   puts the null backend back before the context goes.
#pragma once

#include <functional>
#include <string>

struct SDL_Window;
class Scene;

struct DesktopConfig {
  std::string title = "Vantrel";
  int width = 540;              // window size, screen points
  int height = 960;
  bool resizable = true;
  bool fullscreen = false;      // desktop-sized borderless
  bool vsync = true;
  int targetFrameRate = 60;     // frames per second
  float maxFrameTime = 0.1f;    // seconds: a longer frame is stepped as this long
};

class DesktopApp {
public:
  explicit DesktopApp(Scene& scene) : _scene(&scene) {}
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  bool Open(const DesktopConfig& config = {});  // false, with a log line, when SDL or GL fails
  void Close();
  void Run();        // frames until the window is closed or Quit is called
  bool RunFrame();   // one frame; false once quitting
  void Quit() { _quit = true; }
  // Drives another scene from the next frame on (the loading scene hands over to the game's):
  // the drawing moves to it, the scene left draws nothing from now on.
  void SetScene(Scene& scene);
  Scene& scene() const { return *_scene; }  // the scene it drives

  void SetTargetFrameRate(int framesPerSecond);  // 30 or 60 in the game; at least 1
  int targetFrameRate() const { return _config.targetFrameRate; }
  void ToggleFullscreen();
  bool isOpen() const { return _window != nullptr; }

  std::function<void(bool focused)> onFocusChanged;  // the game restarts after a long absence
  // Steps and draws the frame instead of one scene step of the frame's time (a replay steps
  // its own recorded frames, as many as its speed asks, and draws once).
  std::function<void(float dt)> stepFrame;

private:
  void PumpEvents();
  void UpdateSize();
  void SyncTextInput();  // SDL text input on or off as Input asks
  void WaitForFrameSlot();

  Scene* _scene;
  DesktopConfig _config;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;  // SDL_GLContext
  bool _quit = false;
  bool _mouseDown = false;
  int _windowWidth = 0, _windowHeight = 0;      // screen points
  int _drawableWidth = 0, _drawableHeight = 0;  // pixels
  double _lastFrame = 0;     // seconds, performance counter
  double _nextSlot = 0;      // seconds: the earliest start of the next frame
};
