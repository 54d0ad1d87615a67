// GameObject: a named scene object with a tag, a layer, an active flag, a transform and
// components. Made by Scene::CreateObject or a template; destroyed by Scene::Destroy at the
// end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

class Scene;

class GameObject : public Object {
public:
  GameObject(Scene& scene, std::string name) : name(std::move(name)), _scene(scene), _transform(*this) {}
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0-31

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Scene& scene() const { return _scene; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool isDestroyPending() const { return _destroyPending; }

  // Adds a component; on a live object it awakes and enables at once (or with its template).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T> T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->_destroyPending) return t;
    return nullptr;
  }
  template <class T> void GetComponents(std::vector<T*>& out) const {
    for (auto& c : _components)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->_destroyPending) out.push_back(t);
  }
  // Depth first, this object included; inactive objects only when asked.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (Transform* child : _transform.children()) child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T> T* GetComponentInParent() {
    for (Transform* t = &_transform; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
  friend class Scene;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  void OnParentChanged();

  Scene& _scene;
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
  bool _activeSelf = true;
  bool _destroyPending = false;
};
