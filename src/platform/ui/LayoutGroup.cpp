/*
 * Writes the anchors, sizes and positions of a group's active children, and can size the group to
 * hold them. FitSelf has to run before the group is placed, as it changes sizeDelta, and Arrange
 * after it, as that reads the finished rectangle. Arrange only sets the children's inputs; their
 * rectangles follow when each is placed. Both refill _children before use, so its pointers carry
 * no meaning from one call to the next.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {
// Tests activeSelf, not the state of the parents, so a list on a hidden screen is still arranged.
void ActiveChildren(RectTransform& self, std::vector<RectTransform*>& out) {
  out.clear();
  for (Transform* t : self.transform().children())
    if (t->gameObject().activeSelf() && !t->gameObject().isDestroyPending())
      if (RectTransform* rt = t->gameObject().GetComponent<RectTransform>()) out.push_back(rt);
}

// Places a child on `local` (a rectangle in its parent's space) whatever its anchors were.
void PlaceAt(RectTransform& child, const RectTransform& parent, const UIRect& local) {
  // The parent's pivot is the origin of its space, so anchors there make anchoredPosition a
  // plain local position.
  child.anchorMin = child.anchorMax = parent.pivot;
  // With both anchors on one point nothing stretches, so sizeDelta is the size itself.
  child.sizeDelta = local.size();
  // The position is that of the child's pivot: min (10, 20), size (100, 40) and pivot 0.5 give
  // (60, 40).
  child.anchoredPosition = local.min + local.size() * child.pivot;
}
}  // namespace

int LayoutGroup::GridColumns(float width) const {
  if (columns > 0) return columns;
  const float inner = width - padding.left - padding.right;
  // n cells have n - 1 gaps, so one gap is added before dividing: an inner width of 320 with cells
  // of 100 and gaps of 10 gives 330 / 110 = 3. At least one column keeps the later division by
  // columns valid.
  return std::max(1, int(std::floor((inner + spacing.x) / std::max(cellSize.x + spacing.x, 1e-3f))));
}

Vec2 LayoutGroup::ContentSize(RectTransform& self, float width) const {
  std::vector<RectTransform*>& children = _children;
  ActiveChildren(self, children);
  const float n = float(children.size());
  Vec2 size(padding.left + padding.right, padding.top + padding.bottom);
  // Without children only the padding counts; going on would subtract a gap, since n - 1 is -1.
  if (children.empty()) return size;
  switch (direction) {
    case LayoutDirection::Vertical:
      for (RectTransform* c : children) size.y += c->sizeDelta.y;
      size.y += spacing.y * (n - 1);
      break;
    case LayoutDirection::Horizontal:
      for (RectTransform* c : children) size.x += c->sizeDelta.x;
      size.x += spacing.x * (n - 1);
      break;
    case LayoutDirection::Grid: {
      // Columns beyond the number of children take no space, so 2 children in a 5-column grid
      // measure 2 cells wide.
      const int cols = std::min(GridColumns(width), int(children.size()));
      // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
      const int rows = (int(children.size()) + cols - 1) / cols;
      size.x += float(cols) * cellSize.x + float(cols - 1) * spacing.x;
      size.y += float(rows) * cellSize.y + float(rows - 1) * spacing.y;
      break;
    }
  }
  return size;
}

void LayoutGroup::FitSelf(RectTransform& self, Vec2 parentSize) const {
  if (!fitContent) return;
  // sizeDelta is added to what the anchors span, so that part is taken off: anchors spanning 400
  // units and a need of 1000 give a sizeDelta of 600. A grid keeps its width, which sets its
  // columns, and fits its height.
  const Vec2 stretch = (self.anchorMax - self.anchorMin) * parentSize;
  const Vec2 need = ContentSize(self, stretch.x + self.sizeDelta.x);
  if (direction == LayoutDirection::Horizontal)
    self.sizeDelta.x = need.x - stretch.x;
  else
    self.sizeDelta.y = need.y - stretch.y;
}

void LayoutGroup::Arrange(RectTransform& self) const {
  std::vector<RectTransform*>& children = _children;
  ActiveChildren(self, children);
  if (children.empty()) return;
  const UIRect& r = self.rect();
  // The y axis points up, so top padding comes off max.y and bottom padding is added to min.y.
  const UIRect inner{{r.min.x + padding.left, r.min.y + padding.bottom}, {r.max.x - padding.right, r.max.y - padding.top}};
  // Needs the anchors numbered row by row from the upper left: value 5 gives column 1 and row 0.5,
  // the middle right.
  const float column = float(int(childAlignment) % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  const float row = float(int(childAlignment) / 3) * 0.5f;     // 0 upper, 0.5 middle, 1 lower
  const float n = float(children.size());

  switch (direction) {
    case LayoutDirection::Vertical: {
      float total = spacing.y * (n - 1);
      for (RectTransform* c : children) total += c->sizeDelta.y;
      // Only spare room is shared out: 500 inside and a total of 300 at row 0.5 start 100 below
      // the top. Children that overflow start at the top and run past the bottom.
      float top = inner.max.y - std::max(0.0f, inner.height() - total) * row;
      for (RectTransform* c : children) {
        const float h = c->sizeDelta.y;
        const float w = stretchChildren ? inner.width() : c->sizeDelta.x;
        const float x = stretchChildren ? inner.min.x : inner.min.x + (inner.width() - w) * column;
        PlaceAt(*c, self, {{x, top - h}, {x + w, top}});
        top -= h + spacing.y;
      }
      break;
    }
    case LayoutDirection::Horizontal: {
      float total = spacing.x * (n - 1);
      for (RectTransform* c : children) total += c->sizeDelta.x;
      float left = inner.min.x + std::max(0.0f, inner.width() - total) * column;
      for (RectTransform* c : children) {
        const float w = c->sizeDelta.x;
        const float h = stretchChildren ? inner.height() : c->sizeDelta.y;
        // Each child is aligned by its own height: inside 0 to 100, a height of 40 at row 0.5
        // gives 100 - 40 - 30 = 30, so it spans 30 to 70.
        const float y = stretchChildren ? inner.min.y : inner.max.y - h - (inner.height() - h) * row;
        PlaceAt(*c, self, {{left, y}, {left + w, y + h}});
        left += w + spacing.x;
      }
      break;
    }
    case LayoutDirection::Grid: {
      // Passes the full width because GridColumns takes off the padding itself.
      const int cols = std::min(GridColumns(r.width()), int(children.size()));
      const int rows = (int(children.size()) + cols - 1) / cols;
      const Vec2 block(float(cols) * cellSize.x + float(cols - 1) * spacing.x,
                       float(rows) * cellSize.y + float(rows - 1) * spacing.y);
      const float left = inner.min.x + std::max(0.0f, inner.width() - block.x) * column;
      const float top = inner.max.y - std::max(0.0f, inner.height() - block.y) * row;
      for (size_t i = 0; i < children.size(); ++i) {
        const int cx = int(i) % cols, cy = int(i) / cols;
        // Finds the cell's lower left corner, so row cy lies cy + 1 heights and cy gaps down: with
        // heights of 100 and gaps of 10, the second row is at top - 210.
        const Vec2 min(left + float(cx) * (cellSize.x + spacing.x), top - float(cy + 1) * cellSize.y - float(cy) * spacing.y);
        PlaceAt(*children[i], self, {min, min + cellSize});
      }
      break;
    }
  }
}
