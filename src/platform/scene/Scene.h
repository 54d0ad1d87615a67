// Scene: owns the scene objects and steps one frame in the engine's fixed order:
//   input systems -> physics systems -> Start/Update -> routines and delayed calls ->
//   LateUpdate -> tween systems -> render systems -> end-of-frame routines -> destruction.
//
// - Templates are functions that build an object tree and return its root; Instantiate runs
//   every Awake of the tree before any OnEnable, and Load does the same for a whole scene.
// - Destroy is deferred to the end of the frame; Ref<T> reads as none from then on.
// - One scene at a time is current (the last one made); Time belongs to it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/DelayedCalls.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/SceneSystem.h"
#include "platform/scene/Time.h"

class Scene;
using Template = std::function<GameObject*(Scene&)>;

class Scene {
public:
  Scene();   // resets Time and becomes current
  ~Scene();  // disables and destroys everything still alive
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static Scene* Current();

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& build, Transform* parent = nullptr);
  void Load(const std::function<void(Scene&)>& build);  // the whole tree, Awakes before OnEnables
  void Destroy(GameObject* object);     // with its children, at the end of the frame
  void Destroy(Component* component);   // at the end of the frame

  void Step(float deltaTime);  // one frame; deltaTime in unscaled seconds

  GameObject* Find(std::string_view name) const;           // first active object of that name
  GameObject* FindWithTag(std::string_view tag) const;     // first active object of that tag
  template <class T> T* FindObjectOfType() const {
    for (Component* c : _updateOrder)
      if (auto* t = ComponentCast<T>(c); t && c->isActiveAndEnabled()) return t;
    return nullptr;
  }
  template <class T> void FindObjectsOfType(std::vector<T*>& out) const {
    for (Component* c : _updateOrder)
      if (auto* t = ComponentCast<T>(c); t && c->isActiveAndEnabled()) out.push_back(t);
  }

  // The system of type S, made on first use and stepped at S::kPhase from then on.
  template <class S> S& System() {
    if (S* s = FindSystem<S>()) return *s;
    auto owned = std::make_unique<S>(*this);
    S* raw = owned.get();
    AddSystem(std::type_index(typeid(S)), S::kPhase, std::move(owned));
    return *raw;
  }
  template <class S> S* FindSystem() const {
    auto it = _systemsByType.find(std::type_index(typeid(S)));
    return it == _systemsByType.end() ? nullptr : static_cast<S*>(it->second);
  }

  RoutineScheduler& routines() { return _routines; }
  DelayedCalls& delayedCalls() { return _delayedCalls; }
  size_t objectCount() const;  // objects not yet destroyed
  template <class F> void ForEachObject(F&& f) const {
    for (auto& o : _objects)
      if (o) f(*o);
  }

private:
  friend class GameObject;
  friend class Component;

  void AddSystem(std::type_index type, SystemPhase phase, std::unique_ptr<SceneSystem> system);
  void StepSystems(SystemPhase phase, float deltaTime);
  void OnAttached(Component& component);
  void RefreshTree(GameObject& root);  // awake, then enable or disable, what the change made live
  void SetComponentEnabled(Component& component, bool enabled);
  void BeginBatch() { ++_batchDepth; }
  void EndBatch();
  void MarkDestroyPending(GameObject& object);
  static bool Runs(const Component* component);  // takes part in Update and LateUpdate
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void ProcessDestruction();

  std::vector<std::unique_ptr<GameObject>> _objects;  // creation order; null once destroyed
  std::vector<Component*> _updateOrder;               // creation order; null once destroyed
  std::vector<GameObject*> _destroyQueue;
  std::vector<Component*> _componentDestroyQueue;
  std::vector<GameObject*> _batchRoots;
  int _batchDepth = 0;
  RoutineScheduler _routines;
  DelayedCalls _delayedCalls;
  std::vector<std::pair<SystemPhase, std::unique_ptr<SceneSystem>>> _systems;
  std::unordered_map<std::type_index, SceneSystem*> _systemsByType;
};
