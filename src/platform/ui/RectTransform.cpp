/*
 * Turns anchors, pivot, offsets and the transform's turn and scale into a rectangle and the
 * matrices between local, parent and canvas space. A parent has to be placed before its children,
 * since Place builds on the parent's rectangle and matrix. The conversions use what the last
 * placing stored, so changed anchors or sizes take effect only at the next one. Local space has
 * its origin at the pivot, except on the root, where it is the lower left corner.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

namespace {
// Rotation about z of a local rotation, radians: UI widgets turn only about their depth axis.
float AngleZ(const Quat& q) { return std::atan2(2 * (q.w * q.z + q.x * q.y), 1 - 2 * (q.y * q.y + q.z * q.z)); }

bool Invertible(const glm::mat3& m) { return std::abs(glm::determinant(m)) > 1e-12f; }
}  // namespace

// With the anchors on the parent's corners, sizeDelta is the difference in size: a margin of 20 in
// a parent 400 wide gives 400 - 40 = 360.
void RectTransform::Stretch(float margin) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {-2 * margin, -2 * margin};
}

RectTransform* RectTransform::AddChild(std::string name) {
  GameObject* child = scene().CreateObject(std::move(name), &transform());
  return child->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

// Starts at its own object, so on a canvas's root it returns that canvas.
Canvas* RectTransform::canvas() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

UIRect RectTransform::canvasRect() const {
  // A turned widget can reach furthest at any corner, so all four go into the bounds.
  const Vec2 corners[] = {_rect.min, {_rect.max.x, _rect.min.y}, _rect.max, {_rect.min.x, _rect.max.y}};
  UIRect out{LocalToCanvas(corners[0]), LocalToCanvas(corners[0])};
  for (const Vec2& c : corners) {
    const Vec2 p = LocalToCanvas(c);
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  return out;
}

Vec2 RectTransform::LocalToCanvas(Vec2 local) const { return Vec2(_toCanvas * glm::vec3(local, 1)); }

Vec2 RectTransform::CanvasToLocal(Vec2 p) const { return Vec2(_toLocal * glm::vec3(p, 1)); }

void RectTransform::Place(const UIRect& parent, const glm::mat3& parentToCanvas) {
  const Vec2 refMin = parent.At(anchorMin), refMax = parent.At(anchorMax);
  // Anchors on one point make sizeDelta the size; anchors 0 to 1 in a parent 1000 wide with a
  // sizeDelta of -40 give 960.
  const Vec2 size = refMax - refMin + sizeDelta;
  const Vec2 pivotAt = refMin + (refMax - refMin) * pivot + anchoredPosition;
  _rect = {-size * pivot, size * (Vec2(1) - pivot)};
  _laidPosition = anchoredPosition;

  // Takes only the turn about z and the x and y scale from the transform; the position comes from
  // the anchors, not from localPosition.
  const Transform& t = transform();
  const float a = AngleZ(t.localRotation), c = std::cos(a), s = std::sin(a);
  const Vec2 scale(t.localScale.x, t.localScale.y);
  // Columns: x axis, y axis, origin (translate * rotate * scale).
  _toParent = glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0), glm::vec3(-s * scale.y, c * scale.y, 0),
                        glm::vec3(pivotAt, 1));
  // The order matters: a point goes from local to parent space first, then on to the canvas.
  _toCanvas = parentToCanvas * _toParent;
  // A widget scaled to 0 (a pop-up before it grows) has no inverse: nothing maps into it.
  _toLocal = Invertible(_toCanvas) ? glm::inverse(_toCanvas) : glm::mat3(glm::vec3(0), glm::vec3(0), glm::vec3(1e30f, 1e30f, 1));
}

void RectTransform::PlaceRoot(Vec2 canvasSize) {
  _rect = {{0, 0}, canvasSize};
  // Local space is canvas space here, so the root's own anchors, turn and scale have no effect.
  _toCanvas = _toParent = _toLocal = glm::mat3(1);
  _laidPosition = anchoredPosition;
}
