/*
 * Creates the child rectangles and components that the layouts are made of. Pin and Group make a
 * rectangle, AddText and AddImage put a component on an existing one, and MakeButton combines
 * these steps.
 */
#include "ui/LayoutKit.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

namespace LayoutKit {
RectTransform* Pin(RectTransform& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  RectTransform* rt = parent.AddChild(std::move(name));
  rt->SetAnchors(anchor, anchor);
  // With the pivot on the anchor, position is the distance between matching corners: anchor {1, 0}
  // with position {-30, 160} puts the child's lower right corner 30 left of and 160 above the
  // parent's.
  rt->pivot = anchor;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return rt;
}

RectTransform* Group(RectTransform& parent, std::string name) {
  RectTransform* rt = parent.AddChild(std::move(name));
  rt->Stretch();
  return rt;
}

Text* AddText(RectTransform& rt, std::string value, float size, Color color, TextAnchor align) {
  Text* t = rt.gameObject().AddComponent<Text>();
  t->text = std::move(value);
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->wrap = false;
  return t;
}

UIImage* AddImage(RectTransform& rt, Color color) {
  UIImage* image = rt.gameObject().AddComponent<UIImage>();
  image->color = color;
  image->raycastTarget = false;
  return image;
}

Button* MakeButton(RectTransform& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                   const std::string& label) {
  RectTransform* rt = Pin(parent, std::move(name), anchor, position, size);
  // Not made with AddImage, which turns raycastTarget off: the background has to receive the
  // press.
  UIImage* back = rt->gameObject().AddComponent<UIImage>();
  back->color = color;
  Button* button = rt->gameObject().AddComponent<Button>();
  button->targetGraphic = back;
  RectTransform* text = rt->AddChild("Label");
  text->Stretch();
  AddText(*text, label, size.y * 0.45f, kLight, TextAnchor::MiddleCenter);
  return button;
}
}  // namespace LayoutKit
