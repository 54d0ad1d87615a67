// Object: what GameObject and Component share: a life token that Ref<T> watches.
#pragma once

#include <memory>

class Object {
public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  bool IsAlive() const { return _life != nullptr; }      // false once the object is destroyed
  std::weak_ptr<const bool> Life() const { return _life; }  // expires with the object

private:
  friend class Scene;
  std::shared_ptr<const bool> _life = std::make_shared<const bool>(true);
};
