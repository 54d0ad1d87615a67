// PointerEvent: one step of a mouse or touch press, or a turn of the mouse wheel, as the app
// driver reports it.
#pragma once

#include "platform/core/Math.h"

enum class PointerPhase { Down, Move, Up, Cancel, Scroll };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  int id = 0;             // the mouse is kMouse; each touch keeps its finger's id while down
  Vec2 position{0, 0};    // pixels from the lower left corner of the window
  Vec2 scroll{0, 0};      // Scroll: wheel notches, +y away from the user, +x to the right

  static constexpr int kMouse = -1;
};
