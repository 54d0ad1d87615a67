/*
 * Keeps the list of a group's toggles and switches them off through Toggle::Set, while each toggle
 * holds a pointer back here.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : _toggles)
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // Set may run listeners that join or leave the group, so a copy is walked.
  const std::vector<Toggle*> now = _toggles;
  for (Toggle* t : now) t->Set(false, notify);
}

ToggleGroup::~ToggleGroup() {
  for (Toggle* t : _toggles) t->_group = nullptr;
  _toggles.clear();
}

void ToggleGroup::Add(Toggle& t) {
  if (std::find(_toggles.begin(), _toggles.end(), &t) == _toggles.end()) _toggles.push_back(&t);
}

void ToggleGroup::Remove(Toggle& t) { std::erase(_toggles, &t); }

void ToggleGroup::NotifyOn(Toggle& on, bool notify) {
  const std::vector<Toggle*> now = _toggles;
  for (Toggle* t : now)
    if (t != &on) t->Set(false, notify);
}
