/*
 * Changes of state pass through Set, which updates the graphic, then the group, then listeners.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

Toggle::~Toggle() {
  // Leaves the group so that it keeps no pointer to a dead toggle.
  if (_group) _group->Remove(*this);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (_group == group) return;
  if (_group) _group->Remove(*this);
  _group = group;
  if (!_group) return;
  _group->Add(*this);
  if (_on) _group->NotifyOn(*this, true);
}

void Toggle::Set(bool on, bool notify) {
  if (_on == on) {
    // Setting the same value notifies nobody.
    ShowGraphic();
    return;
  }
  // Stored before NotifyOn, so the group sees the new state.
  _on = on;
  ShowGraphic();
  if (_on && _group) _group->NotifyOn(*this, notify);
  if (notify) onValueChanged.Invoke(_on);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(_on);
}

void Toggle::OnPointerClick(const UIPointer&) {
  if (!interactable || !isActiveAndEnabled()) return;
  // Without allowSwitchOff, a click cannot turn a grouped toggle off.
  if (_on && _group && !_group->allowSwitchOff) return;
  SetIsOn(!_on);
}

void Toggle::ApplyState() {
  Selectable::ApplyState();
  ShowGraphic();
}
