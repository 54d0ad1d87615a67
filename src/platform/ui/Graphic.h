// Graphic: what every drawn widget shares (Text, UIImage): a colour, whether it takes
// pointers, and the geometry it writes for its rectangle. A graphic is drawn while it is live
// (enabled, its object active) on an object with a RectTransform inside a live canvas.
//
// - raycastTarget: the graphic catches presses over its rectangle, even when no widget up
//   its chain uses them, so a panel's background keeps presses from the joystick below.
// - The tint is set by the Selectable that targets the graphic (pressed, disabled colours)
//   and multiplies `color`; the game sets `color` only.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class RectTransform;
class Texture;
class UIGeometry;

class Graphic : public Component {
public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Color drawColor() const;  // color times the tint
  void SetTint(Color tint) { _tint = tint; }
  Color tint() const { return _tint; }

  // True when a canvas point lies on it (its rectangle by default).
  virtual bool Raycast(Vec2 canvasPoint) const;
  // Writes its geometry, in the local space of its RectTransform.
  virtual void Populate(UIGeometry& out, const RectTransform& rect) const = 0;

private:
  Color _tint = Color::White();
};
