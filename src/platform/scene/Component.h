// Component: behaviour attached to a scene object. Override the steps you need.
//
// Lifecycle, per component:
// - Awake once, when its object is first active. Objects built together (a scene load, one
//   template) get every Awake before any OnEnable.
// - OnEnable / OnDisable whenever it becomes live or stops being live (live = enabled and its
//   object active in the hierarchy).
// - Start once, before its first Update; Update each frame while live, in creation order;
//   LateUpdate after the frame's routines.
// - OnDestroy when it is destroyed (at the end of the frame of the Destroy call), when it had
//   awoken.
// - OnTriggerEnter2D / OnTriggerExit2D from the physics step, for colliders on its object.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

class GameObject;
class Transform;
class Scene;
class Collider2D;

class Component : public Object {
public:
  ~Component() override = default;

  GameObject& gameObject() const { return *_object; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;  // live: enabled and its object active in the hierarchy
  bool isDestroyPending() const;    // Destroy was called on it or its object this frame

  // Routines and delayed calls, owned by this component.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();
  void Invoke(const std::string& name, float delaySeconds, std::function<void()> call);
  void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds, std::function<void()> call);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();  // all of this component's delayed calls
  bool IsInvoking(const std::string& name) const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

private:
  friend class GameObject;
  friend class Scene;
  GameObject* _object = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _live = false;  // OnEnable called and no OnDisable since
  bool _started = false;
  bool _destroyPending = false;
};
