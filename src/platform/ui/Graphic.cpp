/*
 * Multiplies colour by tint and tests canvas points against the object's rectangle; without a
 * RectTransform nothing is hit.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Color Graphic::drawColor() const { return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a}; }

bool Graphic::Raycast(Vec2 canvasPoint) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->ContainsCanvasPoint(canvasPoint);
}
