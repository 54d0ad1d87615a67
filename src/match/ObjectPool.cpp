/*
 * Recycles scene objects by their active flag. Get searches round-robin from the last hit and
 * grows the pool only when a full round finds nothing usable.
 */
#include "match/ObjectPool.h"

ObjectPool::ObjectPool(Scene& scene, Template make, Transform* parent)
    : _scene(&scene), _make(std::move(make)), _parent(parent) {
  Grow();
}

void ObjectPool::Grow() {
  for (int i = 0; i < kGrowBy; ++i) {
    GameObject* o = _scene->Instantiate(_make, _parent);
    o->SetActive(false);
    _objects.push_back(o);
  }
}

GameObject* ObjectPool::Get() {
  if (!_scene) return nullptr;
  // Objects destroyed with a parent (a participant taking its pieces along) drop out here.
  for (size_t tries = 0; tries < _objects.size(); ++tries) {
    const size_t i = (_next + tries) % _objects.size();
    GameObject* o = _objects[i].get();
    if (o && !o->activeSelf() && !o->isDestroyPending()) {
      // This may equal the list size; the modulo in the next search wraps it to 0.
      _next = i + 1;
      o->SetActive(true);
      return o;
    }
  }
  // Dropping dead entries shifts the indexes, so `first` is taken only afterwards.
  std::erase_if(_objects, [](const Ref<GameObject>& r) { return !r; });
  const size_t first = _objects.size();
  Grow();
  _next = first + 1;
  _objects[first]->SetActive(true);
  return _objects[first].get();
}
