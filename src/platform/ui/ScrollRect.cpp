/*
 * Scrolling is done by changing the content's anchoredPosition, with the view and the content both
 * measured as boxes in the space of the content's parent. Drag, wheel, normalized setters and the
 * per-frame glide each compute a wanted position and hand it to SetContentPosition, which drops
 * locked axes and raises the event. Offset tells them how far a move would leave a gap at an end.
 * LateUpdate measures speed while a drag lasts and spends it once the drag is over.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/RectTransform.h"

namespace {
// How far content pulled `over` past its end moves: less and less the further it is pulled.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return over;
  // The result nears viewSize but never passes it. Pulled 100 past the end of a 500 view, content
  // moves (1 - 1/1.11) * 500, about 49.5.
  return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// The corners are transformed one by one because rotation or negative scale can change which of
// them is lowest or leftmost; the result is the upright box around them.
UIRect Bounds(const glm::mat3& m, const UIRect& r) {
  const Vec2 corners[] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  UIRect out{Vec2(m * glm::vec3(r.min, 1)), Vec2(m * glm::vec3(r.min, 1))};
  for (const Vec2& c : corners) {
    const Vec2 p(m * glm::vec3(c, 1));
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  return out;
}
}  // namespace

RectTransform* ScrollRect::ContentParent() const {
  RectTransform* c = content.get();
  return c ? c->parentRect() : nullptr;
}

UIRect ScrollRect::ViewBounds() const {
  const RectTransform* view = viewport.get() ? viewport.get() : gameObject().GetComponent<RectTransform>();
  const RectTransform* parent = ContentParent();
  if (!view || !parent) return {};
  if (view == parent) return view->rect();
  // A viewport that is not the content's direct parent is brought over through canvas space, so
  // both boxes can be compared.
  return Bounds(glm::inverse(parent->localToCanvas()) * view->localToCanvas(), view->rect());
}

UIRect ScrollRect::ContentBounds() const {
  const RectTransform* c = content.get();
  if (!c) return {};
  UIRect b = Bounds(c->localToParent(), c->rect());
  // Moves since the last layout: anchoredPosition shifts the content in its parent's space.
  const Vec2 moved = c->anchoredPosition - c->laidAnchoredPosition();
  b.min += moved;
  b.max += moved;
  return b;
}

Vec2 ScrollRect::Offset(Vec2 delta) const {
  Vec2 offset(0, 0);
  if (movementType == ScrollMovement::Unrestricted || !content) return offset;
  const UIRect view = ViewBounds(), c = ContentBounds();
  const bool axes[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    float lo = c.min[a] + delta[a], hi = c.max[a] + delta[a];
    const float extra = view.size()[a] - (hi - lo);
    // With a view of 500, content of 300 and pivot 1, extra is 200 and all of it goes below: the
    // content is treated as 500 long and rests against the top.
    if (extra > 0) {  // shorter than the view: held where its pivot puts it
      lo -= extra * content->pivot[a];
      hi += extra * (1 - content->pivot[a]);
    }
    // A negative toMin is a gap at the low end, a positive toMax one at the high end. After the
    // padding above the content is at least as long as the view, so both cannot occur beyond
    // rounding.
    const float toMin = view.min[a] - lo, toMax = view.max[a] - hi;
    if (toMin < -0.001f)
      offset[a] = toMin;
    else if (toMax > 0.001f)
      offset[a] = toMax;
  }
  return offset;
}

Vec2 ScrollRect::ParentPoint(Vec2 canvasPoint) const {
  const RectTransform* parent = ContentParent();
  return parent ? parent->CanvasToLocal(canvasPoint) : canvasPoint;
}

void ScrollRect::SetContentPosition(Vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  // An unchanged position raises no event, so a list at rest stays silent although LateUpdate may
  // call this.
  if (position == c->anchoredPosition) return;
  c->anchoredPosition = position;
  onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
  const UIRect view = ViewBounds(), c = ContentBounds();
  Vec2 out(0, 0);
  for (int a = 0; a < 2; ++a) {
    const float hidden = c.size()[a] - view.size()[a];
    // With content 1500 and view 500, hidden is 1000; content reaching 1000 below the view gives
    // 1. Content that fits has no range, so it reports just 0 or 1.
    out[a] = hidden <= 0 ? (view.min[a] > c.min[a] ? 1.0f : 0.0f) : (view.min[a] - c.min[a]) / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
  RectTransform* c = content.get();
  if (!c) return;
  const UIRect view = ViewBounds(), b = ContentBounds();
  Vec2 position = c->anchoredPosition;
  for (int a = 0; a < 2; ++a) {
    const float hidden = b.size()[a] - view.size()[a];
    // Solves normalizedPosition for the position: the content's low edge goes to view.min - value
    // * hidden. An axis where everything fits is left as it is.
    if (hidden > 0) position[a] += view.min[a] - value[a] * hidden - b.min[a];
  }
  _velocity = {0, 0};
  SetContentPosition(position);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

void ScrollRect::OnInitializeDrag(const UIPointer&) { _velocity = {0, 0}; }

void ScrollRect::OnBeginDrag(const UIPointer& pointer) {
  if (!content || !isActiveAndEnabled()) return;
  _dragging = true;
  // From where the press started, so the content stays under the finger.
  _pointerStart = ParentPoint(pointer.pressPosition);
  _contentStart = content->anchoredPosition;
}

void ScrollRect::OnDrag(const UIPointer& pointer) {
  if (!_dragging || !content) return;
  // Worked out from the start of the drag rather than added up per event, so the rubber resistance
  // below does not accumulate.
  Vec2 position = _contentStart + (ParentPoint(pointer.position) - _pointerStart);
  const Vec2 offset = Offset(position - content->anchoredPosition);
  // The offset first puts the content exactly at its end; elastic movement then gives back the
  // damped part of the pull.
  position += offset;
  if (movementType == ScrollMovement::Elastic) {
    const Vec2 view = ViewBounds().size();
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0) position[a] -= RubberDelta(offset[a], view[a]);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const UIPointer&) { _dragging = false; }

bool ScrollRect::OnScroll(const UIPointer& pointer) {
  if (!content || !isActiveAndEnabled()) return false;
  Vec2 d(pointer.scroll.x, -pointer.scroll.y);  // turning away shows what lies above
  // A list with one axis takes the stronger of the two wheel directions, so a sideways wheel also
  // moves a vertical list.
  if (vertical && !horizontal) {
    if (std::abs(d.x) > std::abs(d.y)) d.y = d.x;
    d.x = 0;
  } else if (horizontal && !vertical) {
    if (std::abs(d.y) > std::abs(d.x)) d.x = d.y;
    d.y = 0;
  }
  Vec2 position = content->anchoredPosition + d * scrollSensitivity;
  // The whole offset is applied even when elastic, so the wheel stops at the ends instead of
  // pulling past them.
  position += Offset(position - content->anchoredPosition);
  _velocity = {0, 0};
  SetContentPosition(position);
  return true;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime;
  if (dt <= 0) return;
  const Vec2 offset = Offset({0, 0});
  if (!_dragging && (offset != Vec2(0, 0) || _velocity != Vec2(0, 0))) {
    Vec2 position = c->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
      if (movementType == ScrollMovement::Elastic && offset[a] != 0) {
        // Back inside: about 95 % of the way per `elasticity` seconds, the rest snapped.
        const float left = offset[a] * std::exp(-3 * dt / std::max(elasticity, 1e-3f));
        // With an offset of 100, elasticity 0.1 and dt 1/60, left is about 60.7, so this frame
        // moves 39.3. Without the snap below half a unit the approach would drag on.
        position[a] += std::abs(left) < 0.5f ? offset[a] : offset[a] - left;
        _velocity[a] = 0;
      } else if (inertia) {
        // Raising to the power dt makes the slowdown independent of frame rate: at 0.135, a speed
        // of 1000 is 135 after one second however many frames it took.
        _velocity[a] *= std::pow(decelerationRate, dt);
        if (std::abs(_velocity[a]) < 1) _velocity[a] = 0;
        position[a] += _velocity[a] * dt;
      } else {
        _velocity[a] = 0;
      }
    }
    if (movementType == ScrollMovement::Clamped) {
      const Vec2 back = Offset(position - c->anchoredPosition);
      position += back;
      for (int a = 0; a < 2; ++a)
        if (back[a] != 0) _velocity[a] = 0;  // it hit an end
    }
    SetContentPosition(position);
  }
  if (_dragging && inertia && _hasPrevious) {
    const Vec2 now = (c->anchoredPosition - _previous) / dt;
    // Blending evens out jerky pointer input: at 60 frames per second a sixth of the difference is
    // taken each frame. What remains at release is the speed of the glide.
    _velocity += (now - _velocity) * std::min(dt * 10, 1.0f);
  }
  // Stored on frames without a drag too, so the first frame of a drag measures from the frame
  // before it.
  _previous = c->anchoredPosition;
  _hasPrevious = true;
}

void ScrollRect::OnDisable() {
  _dragging = false;
  _velocity = {0, 0};
}
