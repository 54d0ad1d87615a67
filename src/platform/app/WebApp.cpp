#include "platform/app/WebApp.h"

#include <SDL2/SDL.h>
#include <emscripten/emscripten.h>

#include <cstring>
#include <string>

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"

// clang-format off
// The hidden field the phone's keyboard types into. Typed text goes to the game from its
// input events; its key presses are kept from SDL's window listener, which would type them a
// second time, while editing keys (Backspace, Enter, arrows) still reach SDL as keys.
EM_JS(void, vantrel_keyboard_field, (int show), {
  let field = document.getElementById("vantrel-keyboard");
  if (!field) {
    field = document.createElement("input");
    field.id = "vantrel-keyboard";
    field.type = "text";
    field.autocomplete = "off";
    field.setAttribute("autocapitalize", "off");
    field.style.cssText = "position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;border:0;padding:0";
    field.addEventListener("keypress", (e) => e.stopPropagation());
    field.addEventListener("input", (e) => {
      if (field.value) {
        const text = field.value;
        field.value = "";
        const size = lengthBytesUTF8(text) + 1;
        const at = _malloc(size);
        stringToUTF8(text, at, size);
        Module._vantrel_web_text(at);
        _free(at);
      }
    });
    document.body.appendChild(field);
  }
  if (show) field.focus(); else field.blur();
});
// clang-format on

extern "C" void vantrel_sdl_audio_runtime();  // cmake/web/sdl-audio.js

// Text from the page's field joins SDL's queue as text events, so it keeps its order with the
// key presses around it and reaches Input through the window driver like typed text.
extern "C" EMSCRIPTEN_KEEPALIVE void vantrel_web_text(const char* text) {
  if (!text) return;
  const std::string all = text;
  for (size_t at = 0; at < all.size();) {
    size_t end = at;  // whole UTF-8 sequences, as many as an event holds
    while (end < all.size()) {
      size_t next = end + 1;
      while (next < all.size() && (static_cast<unsigned char>(all[next]) & 0xC0) == 0x80) ++next;
      if (next - at >= sizeof(SDL_TextInputEvent::text)) break;
      end = next;
    }
    if (end == at) break;  // a sequence longer than an event: malformed text
    SDL_Event e{};
    e.text.type = SDL_TEXTINPUT;
    e.text.timestamp = SDL_GetTicks();
    std::memcpy(e.text.text, all.data() + at, end - at);
    SDL_PushEvent(&e);
    at = end;
  }
}

bool WebApp::Open() {
  DesktopConfig config;
  config.title = "Vantrel";
  config.vsync = false;            // the browser's animation frames pace the game
  config.targetFrameRate = 1000;   // so the driver's own frame cap never waits
  vantrel_sdl_audio_runtime();
  if (!_window.Open(config)) return false;
  SDL_AddEventWatch(reinterpret_cast<SDL_EventFilter>(&WebApp::WatchEvent), this);
  return true;
}

int WebApp::WatchEvent(void* self, SDL_Event* event) {
  auto* app = static_cast<WebApp*>(self);
  if (event->type == SDL_WINDOWEVENT && app->onFocusChanged) {
    if (event->window.event == SDL_WINDOWEVENT_HIDDEN) app->onFocusChanged(false);
    if (event->window.event == SDL_WINDOWEVENT_SHOWN) app->onFocusChanged(true);
  }
  return 1;
}

void WebApp::Start(std::function<void()> afterFrame) {
  _afterFrame = std::move(afterFrame);
  _window.onFocusChanged = [this](bool focused) {
    if (onFocusChanged) onFocusChanged(focused);
  };
  if (fixedFrameTime > 0) {  // from where the clocks stand now
    _steps = {Clock::MonotonicSeconds(), Clock::WallMilliseconds()};
    _steps.Install();
  }
  emscripten_set_main_loop_arg(&WebApp::Frame, this, 0, 0);
}

void WebApp::Stop() {
  _stopped = true;
  emscripten_cancel_main_loop();
}

void WebApp::SetScene(Scene& scene) {
  _scene = &scene;
  _window.SetScene(scene);
}

void WebApp::Frame(void* self) {
  auto* app = static_cast<WebApp*>(self);
  double start = emscripten_get_now();
  if (app->fixedFrameTime > 0) {
    SDL_PumpEvents();  // a fixed-step run takes no input: the autopilot steers
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Steps back to back, as a headless run takes them, until this frame's budget is spent.
    const double until = start + app->stepBudgetMs;
    do {
      app->_steps.Advance(app->fixedFrameTime);
      const double stepStart = emscripten_get_now();  // the step alone, as headless runs measure it
      app->_scene->Step(app->fixedFrameTime);
      const double stepEnd = emscripten_get_now();
      app->_stats.Add(stepEnd - stepStart);
      if (app->_afterFrame) app->_afterFrame();
      if (stepEnd >= until) break;
    } while (!app->_stopped);
    app->SyncKeyboardField();
    return;
  } else if (!app->_window.RunFrame()) {
    emscripten_cancel_main_loop();
    return;
  }
  app->_stats.Add(emscripten_get_now() - start);
  app->SyncKeyboardField();
  if (app->_afterFrame) app->_afterFrame();
}

void WebApp::SyncKeyboardField() {
  const bool wanted = Input::textInputActive();
  if (wanted == _keyboardShown) return;
  _keyboardShown = wanted;
  vantrel_keyboard_field(wanted ? 1 : 0);
}
