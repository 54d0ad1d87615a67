// Selectable: what pressable widgets share (Button, Toggle, InputField): the interactable
// flag and the tint its target graphic shows for the widget's state.
//
// A widget that is not interactable still takes presses (nothing reaches the joystick
// through a greyed-out button) but does nothing with them.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public PointerHandler {
public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // none: the first graphic on its own object
  ColorBlock colors;

  bool isPressed() const { return _pressed; }  // held down by a pointer that started on it
  Graphic* tintedGraphic() const;
  virtual void ApplyState();  // tint (and a toggle's check mark); the layout calls it before drawing

  bool takesPress() const override { return true; }
  void OnPointerDown(const UIPointer& pointer) override;
  void OnPointerUp(const UIPointer& pointer) override;
  void OnDisable() override;

private:
  bool _pressed = false;
};
