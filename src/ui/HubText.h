// HubText: the small text forms the hub's screens share.
#pragma once

#include <cstdio>
#include <string>

#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace HubText {
inline std::string TwoDecimals(float value) {  // "12.34"
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", double(value));
  return text;
}

// "x3". Appended rather than added: g++ 12 warns falsely (-Wrestrict) on "x" + std::string.
inline std::string KillLabel(int kills) {
  std::string label = "x";
  label += std::to_string(kills);
  return label;
}

inline void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}
}  // namespace HubText
