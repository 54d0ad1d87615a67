/*
 * Pointer events only set or clear a flag; ApplyState turns that flag and `interactable` into a
 * tint on the graphic.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/GameObject.h"

Graphic* Selectable::tintedGraphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject().GetComponent<Graphic>();
}

void Selectable::ApplyState() {
  Graphic* g = tintedGraphic();
  if (!g) return;
  // Disabled outranks pressed, since the flag is kept even when not interactable.
  g->SetTint(!interactable ? colors.disabled : _pressed ? colors.pressed : colors.normal);
}

void Selectable::OnPointerDown(const UIPointer&) { _pressed = true; }

void Selectable::OnPointerUp(const UIPointer&) { _pressed = false; }

void Selectable::OnDisable() {
  _pressed = false;
  ApplyState();
}
