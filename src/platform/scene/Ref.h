// Ref<T>: a reference to a scene object or component that reads as none once the object is
// destroyed (at the end of the frame in which Destroy was called), like a null id with a
// stale generation. Copying is cheap; reading costs one check of a weak count.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>

#include "platform/scene/Object.h"

template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : _ptr(object) {
    if (object) _life = static_cast<const Object*>(object)->Life();
  }

  T* get() const { return _ptr && !_life.expired() ? _ptr : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    assert(get() && "Ref: the object is destroyed or was never set. Test the Ref before use.");
    return _ptr;
  }
  T& operator*() const { return *operator->(); }
  operator T*() const { return get(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
  T* _ptr = nullptr;
  std::weak_ptr<const bool> _life;
};
