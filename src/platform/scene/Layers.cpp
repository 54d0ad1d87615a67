/*
 * Translates between layer numbers and names through one fixed table.
 */
#include "platform/scene/Layers.h"

#include <array>

namespace {
// The position is the layer number, so "UI" at 5 and "Zone" at 13 must agree with the constants in
// Layers.h.
const std::array<const char*, 32> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "", "", "", "", "",
    "Zone", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
}

namespace Layers {
int NameToLayer(const std::string& name) {
  if (name.empty()) return -1;
  for (int i = 0; i < int(kNames.size()); ++i)
    if (name == kNames[i]) return i;
  return -1;
}

std::string LayerToName(int layer) {
  if (layer < 0 || layer >= int(kNames.size())) return "";
  return kNames[layer];
}
}  // namespace Layers
