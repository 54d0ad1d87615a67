/*
 * Runs a scene inside an SDL window. Open brings up video, window, context and drawing backend in
 * that order, and Close takes them down in reverse. In between, RunFrame waits for its time slot,
 * drains SDL's event queue into Input, steps the scene and swaps the buffers. The sizes UpdateSize
 * stores are what PumpEvents uses to turn event positions into Input's coordinates. _quit, set by
 * a close event, Quit or Application::quitRequested, ends the loop.
 */
#include "platform/app/DesktopApp.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>

#include "platform/app/SdlGles2.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/GLES2Backend.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Application.h"
#include "platform/scene/Scene.h"

namespace {
// Seconds on SDL's performance counter. Its zero point is arbitrary, so just differences between
// two readings mean something.
double Now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

// Goes by keycode, the letter the layout gives, not by the key's place on the keyboard. On false,
// key is left unset and must not be read.
bool MapKey(SDL_Keycode code, Key& key) {
  switch (code) {
    case SDLK_LEFT: key = Key::Left; return true;
    case SDLK_RIGHT: key = Key::Right; return true;
    case SDLK_UP: key = Key::Up; return true;
    case SDLK_DOWN: key = Key::Down; return true;
    case SDLK_a: key = Key::A; return true;
    case SDLK_d: key = Key::D; return true;
    case SDLK_s: key = Key::S; return true;
    case SDLK_w: key = Key::W; return true;
    case SDLK_SPACE: key = Key::Space; return true;
    case SDLK_RETURN: key = Key::Return; return true;
    case SDLK_ESCAPE: key = Key::Escape; return true;
    case SDLK_AC_BACK: key = Key::Back; return true;
    case SDLK_F11: key = Key::F11; return true;
    default: return false;
  }
}

// Editing keys for the focused text field; SDL repeats them while held.
bool MapTextEdit(SDL_Keycode code, TextEdit& edit) {
  switch (code) {
    case SDLK_BACKSPACE: edit = TextEdit::Backspace; return true;
    case SDLK_DELETE: edit = TextEdit::Delete; return true;
    case SDLK_LEFT: edit = TextEdit::Left; return true;
    case SDLK_RIGHT: edit = TextEdit::Right; return true;
    case SDLK_HOME: edit = TextEdit::Home; return true;
    case SDLK_END: edit = TextEdit::End; return true;
    // Return and keypad Enter both submit; the keypad one has no entry in MapKey, so it counts for
    // text fields alone.
    case SDLK_RETURN:
    case SDLK_KP_ENTER: edit = TextEdit::Submit; return true;
    default: return false;
  }
}
}  // namespace

// Close reaches into the scene while a window is open, so the scene must outlive the app or Close
// must be called first.
DesktopApp::~DesktopApp() { Close(); }

bool DesktopApp::Open(const DesktopConfig& config) {
  // A second Open while the window exists changes nothing, not even the config.
  if (_window) return true;
  _config = config;
  // The frame period is one divided by this rate, so zero must never get in.
  _config.targetFrameRate = std::max(1, _config.targetFrameRate);
  std::string error;
  if (!InitSdlVideoForGles2(error)) {
    Log::Error("APP", error);
    return false;
  }
  // Touches arrive as finger events; SDL's mouse copies of them would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (_config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (_config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  _window = SDL_CreateWindow(_config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _config.width,
                             _config.height, flags);
  if (!_window) {
    Log::Error("APP", std::string("Window could not be made: ") + SDL_GetError());
    // Close does nothing without a window, so this path has to balance the video initialisation
    // itself.
    QuitSdlVideo();
    return false;
  }
  _context = SDL_GL_CreateContext(_window);
  if (!_context) {
    Log::Error("APP", std::string("OpenGL ES 2 context could not be made: ") + SDL_GetError());
    SDL_DestroyWindow(_window);
    _window = nullptr;
    QuitSdlVideo();
    return false;
  }
  // Needs the context made just above, which SDL has already made current on this thread.
  if (_config.vsync && SDL_GL_SetSwapInterval(1) != 0)
    Log::Info("APP", "No vsync here; the frame cap alone paces frames");

  auto backend = GLES2Backend::Create();
  if (!backend) {
    // From here on window and context both exist, so Close can undo everything.
    Close();
    return false;
  }
  Log::Info("APP", "Drawing with " + backend->rendererName());
  _scene->System<RenderSystem>().SetBackend(std::move(backend));
  _scene->System<InputSystem>();
  UpdateSize();
  SyncTextInput();
  // The first frame is due at once, and its time step does not include the time spent opening the
  // window.
  _lastFrame = _nextSlot = Now();
  _quit = false;
  return true;
}

void DesktopApp::Close() {
  if (!_window) return;
  // GPU objects go while their context is still there.
  if (RenderSystem* render = _scene->FindSystem<RenderSystem>()) render->SetBackend(nullptr);
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  SDL_DestroyWindow(_window);
  _context = nullptr;
  _window = nullptr;
  QuitSdlVideo();
}

void DesktopApp::SetScene(Scene& scene) {
  if (&scene == _scene) return;
  // Without a window there is no context to draw with; Open will install the backend on whichever
  // scene is set by then.
  if (!_window) {
    _scene = &scene;
    return;
  }
  // The old scene lets go of its backend before the new scene gets its own, while the shared
  // context is still alive.
  if (RenderSystem* render = _scene->FindSystem<RenderSystem>()) render->SetBackend(nullptr);
  _scene = &scene;
  if (auto backend = GLES2Backend::Create()) _scene->System<RenderSystem>().SetBackend(std::move(backend));
  _scene->System<InputSystem>();
  UpdateSize();
}

// RunFrame compares this with Application::targetFrameRate and takes that value over, so a
// different rate set here lasts until the next frame.
void DesktopApp::SetTargetFrameRate(int fps) { _config.targetFrameRate = std::max(1, fps); }

void DesktopApp::ToggleFullscreen() {
  if (!_window) return;
  const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Refreshes the sizes right away instead of waiting for the size event.
  UpdateSize();
}

void DesktopApp::UpdateSize() {
  SDL_GetWindowSize(_window, &_windowWidth, &_windowHeight);
  SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
  // At least one pixel each way, even if the window reports an empty drawable.
  _drawableWidth = std::max(1, _drawableWidth);
  _drawableHeight = std::max(1, _drawableHeight);
  _scene->System<RenderSystem>().SetTargetSize(_drawableWidth, _drawableHeight);
  Input::SetScreenSize(Vec2(float(_drawableWidth), float(_drawableHeight)));
}

void DesktopApp::PumpEvents() {
  // Window points to drawable pixels, y from the bottom.
  const float sx = _windowWidth > 0 ? float(_drawableWidth) / float(_windowWidth) : 1.0f;
  // On a 540 x 960 window with a 1080 x 1920 drawable both scales are 2, so a click at (100, 60)
  // becomes (200, 1800). Finger positions are fractions of the window instead: (0.5, 0.25) becomes
  // (540, 1440).
  const float sy = _windowHeight > 0 ? float(_drawableHeight) / float(_windowHeight) : 1.0f;
  auto fromWindow = [&](int x, int y) { return Vec2(float(x) * sx, float(_drawableHeight) - float(y) * sy); };
  auto fromTouch = [&](float x, float y) { return Vec2(x * float(_drawableWidth), (1 - y) * float(_drawableHeight)); };

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        _quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && onFocusChanged) onFocusChanged(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // The button may be released over another window, where no button-up arrives here, so
          // the press is cancelled rather than left hanging.
          if (_mouseDown) Input::QueuePointer({PointerPhase::Cancel, PointerEvent::kMouse, Input::mousePosition()});
          _mouseDown = false;
          if (onFocusChanged) onFocusChanged(false);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        // Repeats are skipped, or holding F11 would flip the window back and forth.
        if (down && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
        Key key;
        if (MapKey(e.key.keysym.sym, key)) Input::SetKey(key, down);
        TextEdit edit;
        // Comes on top of the key state set above: with a text field active, the left arrow sets
        // Key::Left and also queues TextEdit::Left. Repeats pass through, so a held Backspace
        // keeps deleting.
        if (down && Input::textInputActive() && MapTextEdit(e.key.keysym.sym, edit)) Input::QueueText({edit, {}});
        break;
      }
      case SDL_TEXTINPUT:
        if (Input::textInputActive()) Input::QueueText({TextEdit::Insert, e.text.text});
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // With natural scrolling SDL reports the values reversed; the sign brings them back to one
        // convention.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
#if SDL_VERSION_ATLEAST(2, 26, 0)
        // The event carries the mouse position from SDL 2.26 on; with older headers the current
        // position stands in.
        const int x = e.wheel.mouseX, y = e.wheel.mouseY;
#else
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
#endif
        PointerEvent wheel{PointerPhase::Scroll, PointerEvent::kMouse, fromWindow(x, y)};
        wheel.scroll = Vec2(float(e.wheel.x), float(e.wheel.y)) * flip;
        Input::QueuePointer(wheel);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Finger events already cover touches, and buttons other than the left one are ignored.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        _mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
        Input::QueuePointer({_mouseDown ? PointerPhase::Down : PointerPhase::Up, PointerEvent::kMouse,
                             fromWindow(e.button.x, e.button.y)});
        break;
      case SDL_MOUSEMOTION:
        // Moves count while the left button is held; plain hovering is not queued.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
        Input::QueuePointer({PointerPhase::Move, PointerEvent::kMouse, fromWindow(e.motion.x, e.motion.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const PointerPhase phase = e.type == SDL_FINGERDOWN   ? PointerPhase::Down
                                   : e.type == SDL_FINGERUP   ? PointerPhase::Up
                                                              : PointerPhase::Move;
        // Finger ids are 64-bit and small in practice; keep them apart from the mouse's id.
        const int id = int(e.tfinger.fingerId & 0x3fffffff);
        Input::QueuePointer({phase, id, fromTouch(e.tfinger.x, e.tfinger.y)});
        break;
      }
      default:
        break;
    }
  }
}

void DesktopApp::SyncTextInput() {
  // SDL starts with text input on for desktop windows; it follows what the UI asks for, so
  // typed letters reach a name field and never the game's steering keys as text.
  const bool wanted = Input::textInputActive();
  // Calls SDL just when the state has to change, since this runs once per frame.
  if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (wanted)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void DesktopApp::WaitForFrameSlot() {
  const double period = 1.0 / double(_config.targetFrameRate);
  double now = Now();
  // Sleep most of the wait, then spin the last millisecond: SDL_Delay is coarse.
  while (now < _nextSlot) {
    const double left = _nextSlot - now;
    // With 10 ms left it sleeps 9 ms and spins the rest. Above 2 ms the sleep is at least 1 ms; at
    // or below that the loop just spins.
    if (left > 0.002) SDL_Delay(Uint32((left - 0.001) * 1000));
    now = Now();
  }
  // A late frame starts the schedule again rather than rushing frames to catch up.
  _nextSlot = now - _nextSlot > period ? now + period : _nextSlot + period;
}

bool DesktopApp::RunFrame() {
  if (Application::quitRequested) _quit = true;
  // Checked before the wait, so a quit asked for between frames takes effect without another step.
  if (!_window || _quit) return false;
  // The game's frame-rate setting is the cap.
  if (Application::targetFrameRate != _config.targetFrameRate) SetTargetFrameRate(Application::targetFrameRate);
  WaitForFrameSlot();
  PumpEvents();
  // A close event ends the loop before the scene is stepped again.
  if (_quit) return false;
  const double now = Now();
  // After a 2.5 s stall the scene moves 0.1 s with the default maxFrameTime. _lastFrame still
  // takes the real time, so the rest is dropped, not carried into later frames.
  const float dt = float(std::clamp(now - _lastFrame, 0.0, double(_config.maxFrameTime)));
  _lastFrame = now;
  _scene->Step(dt);
  if (Application::quitRequested) _quit = true;
  // Follows the step because the scene may have opened or closed a text field in it; SDL is then
  // switched before the next events are read.
  SyncTextInput();
  SDL_GL_SwapWindow(_window);
  return !_quit;
}

void DesktopApp::Run() {
  while (RunFrame()) {
  }
}
