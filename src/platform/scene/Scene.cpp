/*
 * Creates, wakes, steps and frees the objects of a scene. A new component joins _updateOrder in
 * OnAttached, which wakes it at once or, inside a batch, leaves it to EndBatch. Step then takes it
 * through Start, Update and LateUpdate between the system phases. Destroy only marks and queues;
 * ProcessDestruction does the freeing as the last act of Step. Freed entries of _objects and
 * _updateOrder are first nulled in place, and ProcessDestruction closes the gaps.
 */
#include "platform/scene/Scene.h"

#include "platform/core/Clock.h"

#include <algorithm>

namespace {
Scene* g_current = nullptr;

// Components of a tree in the order they were created.
void CollectTree(GameObject& root, std::vector<Component*>& out) {
  // Depth first, an object's own components before its children's, so a parent wakes before its
  // children do.
  for (auto& c : root.components()) out.push_back(c.get());
  for (Transform* child : root.transform().children()) CollectTree(child->gameObject(), out);
}
}  // namespace

Scene::Scene() {
  Time::Reset();
  Time::realtimeSinceStartup = Clock::MonotonicSeconds();
  g_current = this;
}

Scene::~Scene() {
  // Pending routines and calls go while their owners still exist.
  _routines.Clear();
  _delayedCalls.Clear();
  // Everything is going: no object hears of another leaving (trigger exits, say) meanwhile.
  for (auto& o : _objects)
    if (o) o->_destroyPending = true;
  // Each root takes its subtree along. DestroyNow nulls slots without erasing them, hence the null
  // checks here.
  for (auto& o : _objects)
    if (o && !o->transform().parent()) DestroyNow(*o);
  for (auto& o : _objects)
    if (o) DestroyNow(*o);
  // Systems go after the components, because DestroyComponentNow reports each component to them.
  _systems.clear();
  // A scene made later has already taken g_current over and keeps it.
  if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() { return g_current; }

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* object = _objects.back().get();
  if (parent) {
    // Linked directly, not through SetParent, so OnParentChanged is not called for an object that
    // has just been made.
    object->transform()._parent = parent;
    parent->_children.push_back(&object->transform());
  }
  return object;
}

GameObject* Scene::Instantiate(const Template& build, Transform* parent) {
  // Batches nest: an Instantiate inside Load's build lowers the depth from 2 to 1, and waking
  // waits for the outer EndBatch.
  BeginBatch();
  GameObject* root = build(*this);
  if (root) {
    // Parented before the batch ends, so Awake sees the final hierarchy; false keeps the local
    // values the template set.
    if (parent) root->transform().SetParent(parent, false);
    _batchRoots.push_back(root);
  }
  EndBatch();
  return root;
}

void Scene::Load(const std::function<void(Scene&)>& build) {
  BeginBatch();
  const size_t first = _objects.size();
  build(*this);
  // Only roots added by this build are queued; CollectTree reaches their children. An index is
  // used because build grows _objects.
  for (size_t i = first; i < _objects.size(); ++i)
    if (_objects[i] && !_objects[i]->transform().parent()) _batchRoots.push_back(_objects[i].get());
  EndBatch();
}

void Scene::OnAttached(Component& c) {
  // Added even when the object is inactive, so Step finds the component once it goes live.
  _updateOrder.push_back(&c);
  if (_batchDepth > 0) {  // the batch's end awakes it with its tree
    _batchRoots.push_back(&c.gameObject());
    return;
  }
  GameObject& object = c.gameObject();
  if (!object.activeInHierarchy()) return;
  // Set before the call, so a tree refresh started from inside Awake doesn't awake it a second
  // time.
  c._awoken = true;
  c.Awake();
  // Awake may have disabled, destroyed or already enabled the component, or deactivated its
  // object, so everything is tested again.
  if (c._enabled && !c._live && !c._destroyPending && object.activeInHierarchy()) {
    c._live = true;
    c.OnEnable();
  }
}

void Scene::EndBatch() {
  if (--_batchDepth > 0) return;
  // Swapped out because an Awake or OnEnable below may run a batch of its own, which then starts
  // with an empty list.
  std::vector<GameObject*> roots;
  roots.swap(_batchRoots);
  std::vector<Component*> tree;
  // An object can be queued repeatedly: with three components attached in a Load it is listed
  // three times, plus once as a root. The _awoken and _live flags make the repeats harmless.
  for (GameObject* root : roots) CollectTree(*root, tree);
  // Every creation step of the batch before any first-enable step.
  for (Component* c : tree)
    if (!c->_awoken && c->gameObject().activeInHierarchy()) {
      c->_awoken = true;
      c->Awake();
    }
  for (Component* c : tree)
    if (c->_awoken && !c->_live && c->isActiveAndEnabled()) {
      c->_live = true;
      c->OnEnable();
    }
}

void Scene::RefreshTree(GameObject& root) {
  if (_batchDepth > 0) {
    _batchRoots.push_back(&root);
    return;
  }
  std::vector<Component*> tree;
  CollectTree(root, tree);
  for (Component* c : tree)
    if (!c->_awoken && c->gameObject().activeInHierarchy() && !c->_destroyPending) {
      c->_awoken = true;
      c->Awake();
    }
  for (Component* c : tree) {
    // Compares the wanted state with _live, so OnEnable and OnDisable run only on a real change,
    // and in strict alternation.
    const bool live = c->_awoken && c->isActiveAndEnabled();
    if (live && !c->_live) {
      c->_live = true;
      c->OnEnable();
    } else if (!live && c->_live) {
      c->_live = false;
      c->OnDisable();
    }
    // Deactivating an object stops its routines; disabling a component alone does not.
    if (!c->gameObject().activeInHierarchy()) _routines.StopAll(c);
  }
}

void Scene::SetComponentEnabled(Component& c, bool enabled) {
  // Nothing is called for a sleeping or inactive component; EndBatch or RefreshTree settles its
  // _live later from isActiveAndEnabled.
  if (!c._awoken || !c.gameObject().activeInHierarchy() || c._destroyPending) return;
  if (enabled && !c._live) {
    c._live = true;
    c.OnEnable();
  } else if (!enabled && c._live) {
    c._live = false;
    c.OnDisable();
  }
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->_destroyPending) return;
  // The whole subtree is marked at once but only its top is queued, as DestroyNow takes the
  // children along.
  MarkDestroyPending(*object);
  _destroyQueue.push_back(object);
}

void Scene::MarkDestroyPending(GameObject& object) {
  object._destroyPending = true;
  for (Transform* child : object.transform().children()) MarkDestroyPending(child->gameObject());
}

bool Scene::Runs(const Component* c) {
  // Both flags are needed: destroying an object marks the object, not its components. Requiring
  // _started keeps Update from running before Start.
  return c && c->_started && c->_live && !c->_destroyPending && !c->_object->_destroyPending;
}

void Scene::Destroy(Component* component) {
  if (!component || component->_destroyPending) return;
  component->_destroyPending = true;
  _componentDestroyQueue.push_back(component);
}

void Scene::DestroyComponentNow(Component& c) {
  // The flags drop before their callbacks, so neither runs twice. A component that never awoke
  // gets no OnDestroy.
  if (c._live) {
    c._live = false;
    c.OnDisable();
  }
  if (c._awoken) {
    c._awoken = false;
    c.OnDestroy();
  }
  for (auto& s : _systems) s.second->OnComponentDestroyed(c);
  _routines.StopAll(&c);
  _delayedCalls.CancelAll(&c);
  c._life.reset();
  // Nulled so the other entries keep their index.
  std::replace(_updateOrder.begin(), _updateOrder.end(), &c, static_cast<Component*>(nullptr));
}

void Scene::DestroyNow(GameObject& object) {
  object._destroyPending = true;
  // Children first, so a parent's OnDestroy still finds itself whole but its children gone.
  while (!object.transform().children().empty()) DestroyNow(object.transform().children().back()->gameObject());
  for (auto& c : object._components) DestroyComponentNow(*c);
  if (Transform* parent = object.transform().parent()) {
    auto& siblings = parent->_children;
    // This unlinking is what ends the parent's loop over its children above.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object.transform()), siblings.end());
    object.transform()._parent = nullptr;
  }
  object._life.reset();
  for (auto& o : _objects)
    if (o.get() == &object) {
      // Frees the object, so the reference is dead from here on.
      o.reset();
      break;
    }
}

void Scene::ProcessDestruction() {
  // Destroying can queue more (an OnDestroy that destroys another object): loop until quiet.
  while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
    std::vector<Component*> components;
    // Swapped so that Destroy calls made by the callbacks land in the next round instead of
    // growing the list being walked.
    components.swap(_componentDestroyQueue);
    for (Component* c : components) {
      if (!c->IsAlive()) continue;
      GameObject& owner = c->gameObject();
      DestroyComponentNow(*c);
      auto& list = owner._components;
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    }
    // Objects come after components, since freeing an object would leave its queued components as
    // dangling pointers.
    std::vector<GameObject*> objects;
    objects.swap(_destroyQueue);
    // An object may already be gone with a parent destroyed before it in the queue: check by
    // identity against the live list.
    for (GameObject* o : objects) {
      const bool alive = std::any_of(_objects.begin(), _objects.end(), [o](auto& p) { return p.get() == o; });
      if (alive) DestroyNow(*o);
    }
  }
  _objects.erase(std::remove(_objects.begin(), _objects.end(), nullptr), _objects.end());
  _updateOrder.erase(std::remove(_updateOrder.begin(), _updateOrder.end(), nullptr), _updateOrder.end());
}

void Scene::AddSystem(std::type_index type, SystemPhase phase, std::unique_ptr<SceneSystem> system) {
  _systemsByType[type] = system.get();
  // Keeps _systems sorted by phase and, within a phase, in order of addition: with Input, Physics,
  // Render present, a second Physics goes in at index 2.
  auto at = std::upper_bound(_systems.begin(), _systems.end(), phase,
                             [](SystemPhase p, const auto& entry) { return p < entry.first; });
  _systems.insert(at, {phase, std::move(system)});
}

void Scene::StepSystems(SystemPhase phase, float deltaTime) {
  // By index, because a Step may add a system and so reallocate the vector.
  for (size_t i = 0; i < _systems.size(); ++i)
    if (_systems[i].first == phase) _systems[i].second->Step(deltaTime);
}

void Scene::Step(float deltaTime) {
  Time::frameCount += 1;
  Time::unscaledDeltaTime = deltaTime;
  // With timeScale 0.5, a frame of 0.02 s adds 0.01 s to time and 0.02 s to unscaledTime.
  Time::deltaTime = deltaTime * Time::timeScale;
  Time::time += Time::deltaTime;
  Time::unscaledTime += deltaTime;
  // From the app's clock, not the frames: time out of focus and stalled frames count too.
  Time::realtimeSinceStartup = Clock::MonotonicSeconds();

  StepSystems(SystemPhase::Input, Time::deltaTime);
  StepSystems(SystemPhase::Physics, Time::deltaTime);

  {  // Start, then Update, in creation order; what is created now waits for the next frame
    // The count is fixed before the loops, so components appended by Start or Update lie beyond
    // it. Two loops let every due Start run before the first Update.
    const size_t count = _updateOrder.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = _updateOrder[i];
      if (c && !c->_started && c->_live && !c->_destroyPending && !c->_object->_destroyPending) {
        c->_started = true;
        c->Start();
      }
    }
    for (size_t i = 0; i < count; ++i) {
      Component* c = _updateOrder[i];
      if (Runs(c)) c->Update();
    }
  }

  _routines.ResumeDue();
  _delayedCalls.RunDue();

  {
    // A fresh count includes components created during Update, but Runs rejects them until their
    // Start next frame.
    const size_t count = _updateOrder.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = _updateOrder[i];
      if (Runs(c)) c->LateUpdate();
    }
  }

  StepSystems(SystemPhase::Tweens, Time::deltaTime);
  StepSystems(SystemPhase::Render, Time::deltaTime);
  _routines.ResumeEndOfFrame();
  // Last, so pointers to objects destroyed during the frame stay valid through all the steps
  // above.
  ProcessDestruction();
}

GameObject* Scene::Find(std::string_view name) const {
  // An object marked for destruction is skipped, so a replacement of the same name is found in the
  // same frame.
  for (auto& o : _objects)
    if (o && o->name == name && o->activeInHierarchy() && !o->_destroyPending) return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (auto& o : _objects)
    if (o && o->tag == tag && o->activeInHierarchy() && !o->_destroyPending) return o.get();
  return nullptr;
}

size_t Scene::objectCount() const {
  // Counted, not size(), because freed slots stay null until ProcessDestruction erases them.
  return size_t(std::count_if(_objects.begin(), _objects.end(), [](auto& o) { return o != nullptr; }));
}
