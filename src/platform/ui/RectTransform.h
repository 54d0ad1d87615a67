// RectTransform: where a widget sits inside its parent's rectangle. Every object of a canvas
// tree carries one; units are canvas units (pixels of the 1080 x 1920 reference canvas), y up.
//
// Per axis, the anchors pick two reference lines in the parent (0: its left or bottom edge,
// 1: its right or top edge). The widget is as large as the distance between them plus
// sizeDelta, and its pivot sits anchoredPosition away from the point the pivot picks between
// them. So equal anchors pin a fixed-size widget to a point of the parent; anchors 0 and 1
// stretch it with the parent, sizeDelta then being the (negative) margins.
//
// - The object's local scale (x, y) and rotation about z apply about the pivot, so transform
//   tweens (a pop-up scaled from 0, a gear turned -180 degrees) move the widget as drawn.
// - The computed values below are those of the canvas's last layout (every frame, and before
//   each press is routed); set the inputs, read the results after the next layout.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/UIRect.h"

class Canvas;

class RectTransform : public Component {
public:
  Vec2 anchorMin{0.5f, 0.5f};       // fractions of the parent's rectangle
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};           // fraction of its own rectangle
  Vec2 anchoredPosition{0, 0};      // canvas units
  Vec2 sizeDelta{100, 100};         // canvas units

  void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
  void Stretch(float margin = 0);   // fills the parent, `margin` canvas units in from each edge
  // A new object under this one, with its own RectTransform (defaults above).
  RectTransform* AddChild(std::string name);

  RectTransform* parentRect() const;  // none for a canvas root
  Canvas* canvas() const;             // the canvas of the tree it is in, or none

  // Results of the last layout.
  const UIRect& rect() const { return _rect; }   // in its own space: the pivot at (0, 0)
  Vec2 size() const { return _rect.size(); }
  UIRect canvasRect() const;                     // bounds of its corners on the canvas
  const glm::mat3& localToCanvas() const { return _toCanvas; }
  const glm::mat3& localToParent() const { return _toParent; }
  Vec2 LocalToCanvas(Vec2 local) const;
  Vec2 CanvasToLocal(Vec2 canvasPoint) const;
  bool ContainsCanvasPoint(Vec2 canvasPoint) const { return _rect.Contains(CanvasToLocal(canvasPoint)); }
  Vec2 laidAnchoredPosition() const { return _laidPosition; }  // anchoredPosition at that layout

private:
  friend class Canvas;
  void Place(const UIRect& parentRect, const glm::mat3& parentToCanvas);  // a child
  void PlaceRoot(Vec2 canvasSize);                                          // a canvas root

  UIRect _rect;
  glm::mat3 _toCanvas{1}, _toParent{1};
  glm::mat3 _toLocal{1};  // inverse of _toCanvas
  Vec2 _laidPosition{0, 0};
};
