// Toggle: an on/off switch (settings, tabs, the rating stars, shop items). A click flips it
// while interactable; `graphic` (the check mark) is drawn exactly while it is on. Joined to a
// ToggleGroup, turning it on turns the group's others off.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class ToggleGroup;

class Toggle : public Selectable {
public:
  Ref<Graphic> graphic;      // shown while on
  UIEvent<bool> onValueChanged;

  ~Toggle() override;

  bool isOn() const { return _on; }
  void SetIsOn(bool on);               // runs onValueChanged when it changes
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return _group; }
  void SetGroup(ToggleGroup* group);   // none: leaves its group

  void ApplyState() override;
  void OnPointerClick(const UIPointer& pointer) override;

private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool _on = false;
  ToggleGroup* _group = nullptr;
};
