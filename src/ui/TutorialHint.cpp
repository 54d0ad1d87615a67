/*
 * Converts the pointer's canvas position to screen pixels and passes the gesture to the
 * IntroController, doing nothing when that reference is empty.
 */
#include "ui/TutorialHint.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UIPointer.h"
#include "ui/IntroController.h"

namespace {
// Without a canvas the position is passed on unconverted.
Vec2 Pixels(const UIPointer& pointer) {
  return pointer.canvas ? pointer.canvas->CanvasToScreen(pointer.position) : pointer.position;
}
}  // namespace

void TutorialHint::OnPointerDown(const UIPointer& pointer) {
  if (IntroController* tutorial = intro.get()) tutorial->pointerDown(Pixels(pointer));
}

void TutorialHint::OnPointerUp(const UIPointer& pointer) {
  IntroController* tutorial = intro.get();
  if (!tutorial) return;
  tutorial->pointerUp(Pixels(pointer));
  tutorial->btnHintClick();
}
