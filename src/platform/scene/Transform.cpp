/*
 * Computes world values by recursing up the parent chain; nothing is cached, so a changed local
 * field shows at the next read. Setters of world values undo the parent's part and store local
 * ones. The hierarchy is held in two links that must agree, a child's _parent and its parent's
 * _children, whose order is the sibling order.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"
#include "platform/core/Trig.h"

glm::mat4 Transform::LocalToWorld() const {
  // Read right to left: scale, then rotate, then translate, the order TransformPoint uses too.
  glm::mat4 local = glm::translate(glm::mat4(1), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(glm::mat4(1), localScale);
  return _parent ? _parent->LocalToWorld() * local : local;
}

Vec3 Transform::position() const { return _parent ? _parent->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(const Vec3& world) {
  localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const { return _parent ? _parent->rotation() * localRotation : localRotation; }

void Transform::SetRotation(const Quat& world) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  localRotation = _parent ? glm::inverse(_parent->rotation()) * world : world;
}

Vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * localScale : localScale; }

float Transform::eulerZ() const {
  // Measures where the x axis ends up in the xy plane: a quarter turn about z takes it to (0, 1,
  // 0), which gives 90.
  const Vec3 r = rotation() * Vec3(1, 0, 0);
  return glm::degrees(Trig::Atan2(r.y, r.x));
}

void Transform::SetEulerZ(float degrees) { SetRotation(RotationZ(degrees)); }

void Transform::Rotate(const Vec3& e) {
  const Quat q = glm::angleAxis(glm::radians(e.z), Vec3(0, 0, 1)) * glm::angleAxis(glm::radians(e.y), Vec3(0, 1, 0)) *
                 glm::angleAxis(glm::radians(e.x), Vec3(1, 0, 0));
  // Multiplied on the right, so the turn is about the object's own axes. Normalizing stops
  // rounding errors from building up over many calls.
  localRotation = glm::normalize(localRotation * q);
}

Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }
Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }

Vec3 Transform::TransformPoint(const Vec3& p) const {
  const Vec3 local = localRotation * (localScale * p) + localPosition;
  return _parent ? _parent->TransformPoint(local) : local;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  // Undoes TransformPoint in reverse order: outermost parent first, then translation, rotation and
  // scale.
  const Vec3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
  const Vec3 unrotated = glm::inverse(localRotation) * (inParent - localPosition);
  // A zero scale can't be inverted, so that axis is divided by 1: an offset of 3 stays 3 instead
  // of becoming infinite.
  auto safe = [](float s) { return s != 0 ? s : 1.0f; };
  return unrotated / Vec3(safe(localScale.x), safe(localScale.y), safe(localScale.z));
}

Vec3 Transform::TransformDirection(const Vec3& d) const { return rotation() * d; }

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // Clamped after the removal: among three siblings two remain, so index 5 becomes 2, the last
  // place, and a negative index becomes 0.
  const auto at = std::clamp<std::ptrdiff_t>(index, 0, std::ptrdiff_t(siblings.size()));
  siblings.insert(siblings.begin() + at, this);
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return -1;
  const auto& siblings = _parent->_children;
  return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == _parent) return;
  // A cycle would make the recursive world getters run without end.
  for (Transform* p = newParent; p; p = p->_parent)
    if (p == this) return;  // would make a cycle
  // Read before relinking, since these values depend on the old parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (_parent) {
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  _parent = newParent;
  if (_parent) _parent->_children.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Scale is divided per axis: world scale 2 under a parent scale of 4 gives a local 0.5.
    const Vec3 ps = _parent ? _parent->lossyScale() : Vec3(1);
    auto safe = [](float s) { return s != 0 ? s : 1.0f; };
    localScale = worldScale / Vec3(safe(ps.x), safe(ps.y), safe(ps.z));
  }
  // Called in both modes, once the links and local values are final.
  _object.OnParentChanged();
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* c : _children)
    if (c->_object.name == childName) return c;
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* p = this; p; p = p->_parent)
    if (p == &ancestor) return true;
  return false;
}
