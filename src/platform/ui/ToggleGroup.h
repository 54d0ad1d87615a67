// ToggleGroup: at most one of its toggles is on (the shop's item list, a row of tabs).
// Turning one on turns the others off. Without allowSwitchOff a click on the toggle that is
// on leaves it on; the game may still switch every toggle off from code.
#pragma once

#include <vector>

#include "platform/scene/Component.h"

class Toggle;

class ToggleGroup : public Component {
public:
  bool allowSwitchOff = false;

  Toggle* ActiveToggle() const;  // the first one on, or none
  bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
  void SetAllTogglesOff(bool notify = true);
  const std::vector<Toggle*>& toggles() const { return _toggles; }

  ~ToggleGroup() override;

private:
  friend class Toggle;
  void Add(Toggle& toggle);
  void Remove(Toggle& toggle);
  void NotifyOn(Toggle& on, bool notify);  // the others go off

  std::vector<Toggle*> _toggles;
};
