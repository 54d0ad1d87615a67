// Transform: position, rotation and scale of a scene object relative to its parent.
//
// World values are computed from the parent chain on demand (chains are short: arena, zone,
// collider child). Positions are arena units; z = 0 is the arena plane, larger z lies behind.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Math.h"

class GameObject;

class Transform {
public:
  explicit Transform(GameObject& owner) : _object(owner) {}

  Vec3 localPosition{0, 0, 0};
  Quat localRotation{1, 0, 0, 0};
  Vec3 localScale{1, 1, 1};

  Vec3 position() const;                  // world position
  void SetPosition(const Vec3& world);
  Quat rotation() const;                  // world rotation
  void SetRotation(const Quat& world);
  Vec3 lossyScale() const;                // product of the scales up the chain
  float eulerZ() const;                   // world rotation about z, degrees in (-180, 180]
  void SetEulerZ(float degrees);          // world rotation about z only
  void Rotate(const Vec3& eulerDegrees);  // local rotation by x, then y, then z

  Vec3 right() const;    // world +x
  Vec3 up() const;       // world +y: a participant's heading
  Vec3 forward() const;  // world +z

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;
  glm::mat4 LocalToWorld() const;

  Transform* parent() const { return _parent; }
  // worldPositionStays keeps the world position, rotation and scale (as far as the parent's
  // scale allows); otherwise the local values stay.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  // Its place among its parent's children (clamped): later ones are drawn over earlier ones
  // and take a press first.
  void SetSiblingIndex(int index);
  int GetSiblingIndex() const;  // -1 without a parent
  int childCount() const { return int(_children.size()); }
  Transform* GetChild(int index) const { return _children[size_t(index)]; }
  const std::vector<Transform*>& children() const { return _children; }
  Transform* Find(std::string_view childName) const;  // direct child by name, or none
  bool IsChildOf(const Transform& ancestor) const;     // true for itself too

  GameObject& gameObject() const { return _object; }

private:
  friend class Scene;
  GameObject& _object;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
};
