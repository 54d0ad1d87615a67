/*
 * Builds the tweens the game asks for and hands them to the TweenSystem of a scene. Each factory
 * describes its animation as a getter and a setter, and Start wraps them in a ValueTween, links it
 * to an object if there is one, and registers it. The system then owns the tween, while the caller
 * gets only a weak handle. The transform factories capture the transform by reference, so they
 * pass its game object as the link: the system checks links before each step and stops calling
 * once the object is destroyed.
 */
#include "platform/tween/Tweens.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/SequenceTween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/ValueTween.h"
#include "platform/core/Trig.h"

namespace {
// A null link fails both casts and falls through to the current scene, as does an object that is
// neither a GameObject nor a Component.
Scene* SceneOf(const Object* link) {
  if (auto* object = dynamic_cast<const GameObject*>(link)) return &object->scene();
  if (auto* component = dynamic_cast<const Component*>(link)) return &component->scene();
  return Scene::Current();
}

template <class T>
TweenHandle Start(std::function<T()> get, std::function<void(const T&)> set, const T& to, float seconds,
                  const Object* link) {
  Scene* scene = SceneOf(link);
  if (!scene) {
    Log::Warning("TWEEN", "no scene to play a tween in; nothing is animated");
    // An empty handle ignores every call, so the caller can go on chaining settings.
    return {};
  }
  auto tween = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), to, seconds);
  if (link) tween->links.push_back(link->Life());
  // The system's pointer is what keeps the tween alive after this returns; the handle alone would
  // not.
  scene->System<TweenSystem>().Add(tween);
  return TweenHandle(tween);
}
}  // namespace

TweenHandle Tweens::Move(Transform& t, const Vec3& to, float seconds) {
  return Start<Vec3>([&t] { return t.position(); }, [&t](const Vec3& p) { t.SetPosition(p); }, to, seconds,
                     &t.gameObject());
}

TweenHandle Tweens::MoveZ(Transform& t, float z, float seconds) {
  return Start<float>([&t] { return t.position().z; },
                      [&t](const float& v) {
                        // The position is read anew at every step and only z is replaced, so x and
                        // y can be moved by something else meanwhile.
                        Vec3 p = t.position();
                        p.z = v;
                        t.SetPosition(p);
                      },
                      z, seconds, &t.gameObject());
}

TweenHandle Tweens::LocalMove(Transform& t, const Vec3& to, float seconds) {
  return Start<Vec3>([&t] { return t.localPosition; }, [&t](const Vec3& p) { t.localPosition = p; }, to, seconds,
                     &t.gameObject());
}

TweenHandle Tweens::Scale(Transform& t, const Vec3& to, float seconds) {
  return Start<Vec3>([&t] { return t.localScale; }, [&t](const Vec3& s) { t.localScale = s; }, to, seconds,
                     &t.gameObject());
}

TweenHandle Tweens::Scale(Transform& t, float uniform, float seconds) { return Scale(t, Vec3(uniform), seconds); }

TweenHandle Tweens::Rotate(Transform& t, const Quat& to, float seconds) {
  return Start<Quat>([&t] { return t.localRotation; }, [&t](const Quat& q) { t.localRotation = q; }, to, seconds,
                     &t.gameObject());
}

TweenHandle Tweens::RotateZ(Transform& t, float degrees, float seconds) {
  // The angle is read from where the rotation takes the x axis: a quarter turn takes it to (0, 1,
  // 0), which gives 90 degrees.
  auto localZ = [&t] {
    const Vec3 x = t.localRotation * Vec3(1, 0, 0);
    return glm::degrees(Trig::Atan2(x.y, x.x));
  };
  // Degrees are tweened as a plain number, not by the shortest way: from 170 to -170 the turn goes
  // back through 0. The setter replaces the whole local rotation, so a tilt about x or y is lost.
  return Start<float>(localZ, [&t](const float& d) { t.localRotation = RotationZ(d); }, degrees, seconds,
                      &t.gameObject());
}

TweenHandle Tweens::Float(std::function<float()> get, std::function<void(float)> set, float to, float seconds,
                          const Object* link) {
  // Without a link nothing ends the tween when the things its functions use go away; they must
  // stay valid until it ends or is killed.
  return Start<float>(std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, seconds, link);
}

TweenHandle Tweens::Float(float& value, float to, float seconds, const Object& owner) {
  // The tween writes through this reference, so the value must live at least as long as the owner,
  // usually as its member.
  return Start<float>([&value] { return value; }, [&value](const float& v) { value = v; }, to, seconds, &owner);
}

TweenHandle Tweens::Color(std::function<::Color()> get, std::function<void(const ::Color&)> set, const ::Color& to,
                          float seconds, const Object* link) {
  // The leading colons are needed: inside Tweens the plain name means this function, not the type.
  return Start<::Color>(std::move(get), std::move(set), to, seconds, link);
}

TweenHandle Tweens::Vector2(std::function<Vec2()> get, std::function<void(const Vec2&)> set, const Vec2& to,
                            float seconds, const Object* link) {
  return Start<Vec2>(std::move(get), std::move(set), to, seconds, link);
}

TweenHandle Tweens::Vector3(std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& to,
                            float seconds, const Object* link) {
  return Start<Vec3>(std::move(get), std::move(set), to, seconds, link);
}

::Sequence Tweens::Sequence(Scene* scene) {
  if (!scene) scene = Scene::Current();
  if (!scene) {
    Log::Warning("TWEEN", "no scene to play a sequence in; nothing is animated");
    return {};
  }
  auto sequence = std::make_shared<SequenceTween>();
  // Registered while still empty, so parts must be added before its first step. A sequence left
  // empty has no length and completes in that step.
  scene->System<TweenSystem>().Add(sequence);
  return ::Sequence(sequence);
}
