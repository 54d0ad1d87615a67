// UIImage: a picture or a flat colour filling its rectangle (backgrounds, icons, bars), shown
// in part by its fill amount: a bar (horizontal or vertical) grows from one edge, a radial
// fill sweeps around the centre from one edge's midpoint like a clock hand.
//
// fillOrigin picks where the fill starts:
//   Horizontal: 0 left, 1 right.  Vertical: 0 bottom, 1 top.
//   Radial360:  0 bottom, 1 right, 2 top, 3 left; sweeping clockwise unless fillClockwise is off.
#pragma once

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

enum class FillMethod { Horizontal, Vertical, Radial360 };

class UIImage : public Graphic {
public:
  std::shared_ptr<Texture> texture;  // none: flat colour
  UIRect uvRect{{0, 0}, {1, 1}};     // part of the texture shown, fractions from its lower left
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;              // 0..1; 1 shows all of it

  void Populate(UIGeometry& out, const RectTransform& rect) const override;
};
