/*
 * Derives an object's active state from its own flag and its ancestors' flags, and asks the scene
 * to refresh the tree when its flag or parent changes.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &_transform; t; t = t->parent())
    if (!t->gameObject()._activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  _scene.RefreshTree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Set before OnAttached, since a component reaches its scene through it.
  c._object = this;
  _components.push_back(std::move(component));
  _scene.OnAttached(c);
}

void GameObject::OnParentChanged() { _scene.RefreshTree(*this); }
