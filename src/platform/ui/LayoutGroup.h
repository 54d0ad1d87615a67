// LayoutGroup: places the active children of its object one after another, so lists need no
// hand-placed rows: a column (Vertical), a row (Horizontal) or a grid of equal cells filled
// left to right, top to bottom. It runs in every layout before its children are placed and
// owns their anchors, positions and (along the cross axis, or in a grid) sizes.
//
// - Vertical and Horizontal keep each child's size along the flow (its sizeDelta); with
//   stretchChildren a child spans the group's cross axis inside the padding, otherwise it is
//   placed on that axis by childAlignment's column (Vertical) or row (Horizontal).
// - fitContent grows or shrinks the group's own size along the flow to hold its children (a
//   scroll list's content), otherwise the block of children sits by childAlignment.
#pragma once

#include <vector>

#include "platform/render/TextMesh.h"  // TextAnchor
#include "platform/scene/Component.h"

class RectTransform;

enum class LayoutDirection { Vertical, Horizontal, Grid };

struct UIPadding {
  float left = 0, right = 0, top = 0, bottom = 0;  // canvas units
};

class LayoutGroup : public Component {
public:
  LayoutDirection direction = LayoutDirection::Vertical;
  UIPadding padding;
  Vec2 spacing{0, 0};             // canvas units between children: x in rows and grids, y in columns and grids
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool stretchChildren = true;    // Vertical / Horizontal
  Vec2 cellSize{100, 100};        // Grid, canvas units
  int columns = 0;                // Grid: 0 fits as many as the width allows
  bool fitContent = false;

  // Used by the canvas layout.
  void FitSelf(RectTransform& self, Vec2 parentSize) const;  // before self is placed
  void Arrange(RectTransform& self) const;                    // after self is placed

private:
  int GridColumns(float width) const;
  Vec2 ContentSize(RectTransform& self, float crossWidth) const;  // children and padding, canvas units

  mutable std::vector<RectTransform*> _children;  // reused every layout
};
