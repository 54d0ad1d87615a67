// UIPointer: what a widget is told about a press, a drag or a wheel turn. Positions are in
// canvas units of the canvas the widget is in, from its lower left corner.
#pragma once

#include "platform/core/Math.h"

class Canvas;

struct UIPointer {
  int id = 0;                  // PointerEvent's id: the mouse, or one finger
  Vec2 position{0, 0};         // now
  Vec2 pressPosition{0, 0};    // where the press started
  Vec2 delta{0, 0};            // since the previous event of this pointer
  Vec2 scroll{0, 0};           // wheel notches, +y away from the user
  Canvas* canvas = nullptr;
};
