/*
 * Runs the click listeners, for a pointer's click or a call from code, behind one check.
 */
#include "platform/ui/Button.h"

void Button::Press() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(const UIPointer&) { Press(); }
