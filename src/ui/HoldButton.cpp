#include "ui/HoldButton.h"

void HoldButton::OnPointerDown(const UIPointer& pointer) {
  Button::OnPointerDown(pointer);
  if (!interactable) return;
  _held = true;
  onPress.Invoke();
}

void HoldButton::OnPointerUp(const UIPointer& pointer) {
  Button::OnPointerUp(pointer);
  if (!_held) return;
  _held = false;
  onRelease.Invoke();
}

void HoldButton::OnDisable() {
  Button::OnDisable();
  if (!_held) return;
  _held = false;
  onRelease.Invoke();
}
