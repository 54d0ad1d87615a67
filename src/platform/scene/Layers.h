// Layers: named physics and drawing layers 0-31. The match puts trails and territories on
// layer 13; skin previews move to "UI".
#pragma once

#include <string>

namespace Layers {
constexpr int Default = 0;
constexpr int UI = 5;
constexpr int Zone = 13;  // territories and trails

int NameToLayer(const std::string& name);  // -1 for an unknown name
std::string LayerToName(int layer);        // "" for an unnamed layer
}  // namespace Layers
