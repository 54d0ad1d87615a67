// PointerHandler: what a widget component implements to receive pointer events. The UI finds
// the topmost graphic under a press that is a raycast target, then walks up from its object
// to the canvas for the first handler that takes presses (and, separately, the first that
// drags), so a button's label passes its press to the button and a press on a button inside
// a scroll list still lets the list scroll.
//
// - Down, then Up; Click after Up when no drag began and the pointer is still over the handler.
// - A drag begins once the pointer moves the drag threshold from its press (UISystem); the
//   press then gets Up but no Click.
// - Scroll: the first handler up the chain that returns true has used the wheel turn.
#pragma once

#include "platform/ui/UIPointer.h"

class PointerHandler {
public:
  virtual ~PointerHandler() = default;

  virtual bool takesPress() const { return false; }
  virtual void OnPointerDown(const UIPointer& /*pointer*/) {}
  virtual void OnPointerUp(const UIPointer& /*pointer*/) {}
  virtual void OnPointerClick(const UIPointer& /*pointer*/) {}

  virtual bool takesDrag() const { return false; }
  virtual void OnInitializeDrag(const UIPointer& /*pointer*/) {}  // at the press: a list stops gliding
  virtual void OnBeginDrag(const UIPointer& /*pointer*/) {}
  virtual void OnDrag(const UIPointer& /*pointer*/) {}
  virtual void OnEndDrag(const UIPointer& /*pointer*/) {}

  virtual bool OnScroll(const UIPointer& /*pointer*/) { return false; }
};
