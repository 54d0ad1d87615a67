// HoldButton: a button that also reports being held: onPress when a pointer goes down on it,
// onRelease when that pointer lifts (or the button goes away). The amount buttons of the
// energy pop-up step while held.
#pragma once

#include "platform/ui/Button.h"

class HoldButton : public Button {
public:
  UIEvent<> onPress, onRelease;

  void OnPointerDown(const UIPointer& pointer) override;
  void OnPointerUp(const UIPointer& pointer) override;
  void OnDisable() override;

private:
  bool _held = false;
};
