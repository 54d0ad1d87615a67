// Tweens: animations of transforms and of any value over time, with ease curves, loops,
// sequences and completion calls, played by the scene's TweenSystem.
//
// - Transform tweens animate local values, except Move and MoveZ (world position); they
//   are linked to the transform's object and die with it.
// - Value tweens reach their value through a getter and a setter (an image's fill amount, a
//   renderer's colour, a camera's size, a follow offset). Pass the owning object as `link`
//   so the tween dies with it; without one it plays in the current scene and the caller
//   keeps the setter safe.
// - The start value is read when the tween starts (after its delay), the end is given.
// - Every tween plays on scaled game time unless SetIgnoreTimeScale is set. Times in seconds,
//   angles in degrees.
//
//   Tweens::Scale(t, Vec3(1), 0.3f).SetEase(Ease::OutBack).OnComplete([this] { Ready(); });
//   Tweens::Float(image->fillAmount, 1.0f, 0.15f, *image);
#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenHandle.h"

class Scene;
class Object;
class Transform;

class Tweens {
public:
  static TweenHandle Move(Transform& transform, const Vec3& to, float seconds);       // world position
  static TweenHandle MoveZ(Transform& transform, float z, float seconds);             // world z only
  static TweenHandle LocalMove(Transform& transform, const Vec3& to, float seconds);
  static TweenHandle Scale(Transform& transform, const Vec3& to, float seconds);
  static TweenHandle Scale(Transform& transform, float uniform, float seconds);
  static TweenHandle Rotate(Transform& transform, const Quat& to, float seconds);     // shortest way
  // About the depth axis, from the current angle (read in (-180, 180]) to `degrees`, the
  // stated way round: 0 to -180 turns clockwise, back to 0 counter-clockwise.
  static TweenHandle RotateZ(Transform& transform, float degrees, float seconds);

  static TweenHandle Float(std::function<float()> get, std::function<void(float)> set, float to, float seconds,
                           const Object* link = nullptr);
  static TweenHandle Float(float& value, float to, float seconds, const Object& owner);  // a member of owner
  static TweenHandle Color(std::function<::Color()> get, std::function<void(const ::Color&)> set, const ::Color& to,
                           float seconds, const Object* link = nullptr);
  static TweenHandle Vector2(std::function<Vec2()> get, std::function<void(const Vec2&)> set, const Vec2& to,
                             float seconds, const Object* link = nullptr);
  static TweenHandle Vector3(std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& to,
                             float seconds, const Object* link = nullptr);

  static ::Sequence Sequence(Scene* scene = nullptr);  // in the current scene unless given
};
