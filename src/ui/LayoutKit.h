// LayoutKit: the small builders every layout of the hub uses (canvas units: 1080 x 1920
// reference, y up): pinned children, stretched groups, texts, flat images, labelled buttons.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"

class Button;
class RectTransform;
class UIImage;

namespace LayoutKit {
inline const Color kPanel{0.05f, 0.07f, 0.12f, 0.55f};
inline const Color kBarBack{0.1f, 0.1f, 0.15f, 0.6f};
inline const Color kBest{1.0f, 0.78f, 0.2f, 1};
inline const Color kPlay{0.18f, 0.75f, 0.35f, 1};
inline const Color kLight{1, 1, 1, 1};
inline const Color kDark{0.1f, 0.1f, 0.12f, 1};
inline const Color kTitle{0.12f, 0.16f, 0.3f, 1};  // dark: the arenas are bright

// A child pinned to one point of its parent (`anchor`, fractions), pivot there too.
RectTransform* Pin(RectTransform& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
RectTransform* Group(RectTransform& parent, std::string name);  // stretched over the parent
Text* AddText(RectTransform& rt, std::string value, float size, Color color, TextAnchor align);
// A flat image that lets presses through (HUD backgrounds and bars).
UIImage* AddImage(RectTransform& rt, Color color);
// A button with a background image and a "Label" child text.
Button* MakeButton(RectTransform& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                   const std::string& label);
}  // namespace LayoutKit
