// PropertyBlock: colour overrides of one renderer ("_Color", "_ColorConstant"), applied over
// its shared material. The game's pattern is read, change, write back:
//   PropertyBlock block; renderer->GetPropertyBlock(block);
//   block.SetColor("_Color", c); renderer->SetPropertyBlock(block);
// and writing an empty block clears every override.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Math.h"

class PropertyBlock {
public:
  // Names a material knows; any other name is ignored with a log line.
  enum Slot : uint8_t { kColor = 0, kColorConstant = 1, kSlotCount };
  static std::optional<Slot> SlotOf(std::string_view name);  // "_Color" -> kColor

  void SetColor(std::string_view name, Color color);
  void SetColor(Slot slot, Color color) { _colors[slot] = color; }
  std::optional<Color> GetColor(std::string_view name) const;
  const std::optional<Color>& GetColor(Slot slot) const { return _colors[slot]; }
  bool isEmpty() const;
  void Clear() { _colors = {}; }

private:
  std::array<std::optional<Color>, kSlotCount> _colors{};
};
