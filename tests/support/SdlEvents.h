// SdlEvents: SDL events as a window sends them, for tests of the desktop driver. Positions are
// window points from the top left, as SDL counts them.
#pragma once

#include <SDL2/SDL.h>

#include <cstring>

inline SDL_Event MouseButton(Uint32 type, int x, int y) {  // SDL_MOUSEBUTTONDOWN or UP, left button
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

inline SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

inline SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {  // x, y: 0..1 of the window
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

inline SDL_Event Key(Uint32 type, SDL_Keycode key) {  // SDL_KEYDOWN or SDL_KEYUP
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  return e;
}

inline SDL_Event Typed(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
  return e;
}

inline SDL_Event WheelAt(int x, int y, int notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  e.wheel.mouseX = x;
  e.wheel.mouseY = y;
  return e;
}

inline void Push(SDL_Event e) { SDL_PushEvent(&e); }
