/*
 * Maps property names onto the fixed slots of the override array; a name SlotOf does not know
 * changes nothing: the setter logs it, and the getter returns empty, just as it does for a slot
 * without an override.
 */
#include "platform/render/PropertyBlock.h"

#include <string>

#include "platform/core/Log.h"

std::optional<PropertyBlock::Slot> PropertyBlock::SlotOf(std::string_view name) {
  if (name == "_Color") return kColor;
  if (name == "_ColorConstant") return kColorConstant;
  return std::nullopt;
}

void PropertyBlock::SetColor(std::string_view name, Color color) {
  if (auto slot = SlotOf(name)) {
    _colors[*slot] = color;
    return;
  }
  Log::Warning("RENDER", "PropertyBlock: no colour property named " + std::string(name) + "; ignored");
}

std::optional<Color> PropertyBlock::GetColor(std::string_view name) const {
  if (auto slot = SlotOf(name)) return _colors[*slot];
  return std::nullopt;
}

bool PropertyBlock::isEmpty() const {
  for (auto& c : _colors)
    if (c) return false;
  return true;
}
