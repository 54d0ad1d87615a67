/*
 * Forwards a component's requests to its scene, passing the component itself as the owner of its
 * routines and delayed calls so that they can be found and stopped together. The forwarding goes
 * through _object, which GameObject::Attach sets, so these calls cannot be made from a component's
 * constructor.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Scene.h"

Transform& Component::transform() const { return _object->transform(); }
Scene& Component::scene() const { return _object->scene(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  scene().SetComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
  return _enabled && !_destroyPending && _object && _object->activeInHierarchy();
}

bool Component::isDestroyPending() const { return _destroyPending || (_object && _object->isDestroyPending()); }

// When refused, the routine is destroyed without having run a line, because it starts suspended,
// and the returned handle tests false.
RoutineHandle Component::StartCoroutine(Routine routine) {
  if (_destroyPending || !_object->activeInHierarchy()) return {};  // an inactive object runs no routine
  return scene().routines().Start(this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) { scene().routines().Stop(handle); }
void Component::StopAllCoroutines() { scene().routines().StopAll(this); }

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> call) {
  scene().delayedCalls().Invoke(this, name, delaySeconds, std::move(call));
}
void Component::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                                std::function<void()> call) {
  // Shares Invoke's list, so CancelInvoke and IsInvoking treat one-time and repeating calls of a
  // name alike.
  scene().delayedCalls().Invoke(this, name, delaySeconds, std::move(call), repeatSeconds);
}
void Component::CancelInvoke(const std::string& name) { scene().delayedCalls().Cancel(this, name); }
void Component::CancelInvoke() { scene().delayedCalls().CancelAll(this); }
bool Component::IsInvoking(const std::string& name) const { return scene().delayedCalls().IsInvoking(this, name); }
