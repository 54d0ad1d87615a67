// ObjectPool: reusable scene objects made from one template. Get hands out an inactive object
// and activates it; deactivating an object returns it. An empty pool grows by 24.
#pragma once

#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

class ObjectPool {
public:
  static constexpr int kGrowBy = 24;

  ObjectPool() = default;
  ObjectPool(Scene& scene, Template make, Transform* parent);

  GameObject* Get();        // an active object of the pool
  int size() const { return int(_objects.size()); }

private:
  void Grow();

  Scene* _scene = nullptr;
  Template _make;
  Transform* _parent = nullptr;
  std::vector<Ref<GameObject>> _objects;
  size_t _next = 0;  // where the search for an inactive object starts
};
