// RectMask: clips what its object's children draw to its rectangle (a scroll list's
// viewport), and keeps presses outside the rectangle from reaching them. Nested masks clip to
// their overlap. A turned mask clips to its bounds on the canvas.
#pragma once

#include "platform/scene/Component.h"

class RectMask : public Component {};
