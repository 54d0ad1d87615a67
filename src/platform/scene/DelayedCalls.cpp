/*
 * Keeps scheduled calls in one list, matched by owner and name. Cancelling only marks an entry,
 * and RunDue erases the marked ones after its pass, so its indices hold while a callback schedules
 * or cancels calls.
 */
#include "platform/scene/DelayedCalls.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/Time.h"

void DelayedCalls::Invoke(Component* owner, std::string name, float delay, std::function<void()> call,
                          float repeat) {
  _calls.push_back({owner, owner ? owner->Life() : std::weak_ptr<const bool>(), std::move(name),
                    Time::time + delay, repeat, Time::frameCount, std::move(call)});
}

void DelayedCalls::Cancel(const Component* owner, const std::string& name) {
  for (Call& c : _calls)
    if (c.owner == owner && c.name == name) c.cancelled = true;
}

void DelayedCalls::CancelAll(const Component* owner) {
  for (Call& c : _calls)
    if (c.owner == owner) c.cancelled = true;
}

bool DelayedCalls::IsInvoking(const Component* owner, const std::string& name) const {
  return std::any_of(_calls.begin(), _calls.end(),
                     [&](const Call& c) { return c.owner == owner && c.name == name && !c.cancelled; });
}

void DelayedCalls::RunDue() {
  ++_running;
  // Calls scheduled while running are appended and wait for a later frame.
  const size_t count = _calls.size();
  for (size_t i = 0; i < count; ++i) {
    if (_calls[i].cancelled || _calls[i].frame >= Time::frameCount || Time::time < _calls[i].at) continue;
    // A call without an owner has an empty life token that also reads as expired, so the owner
    // pointer is tested first.
    if (_calls[i].owner && _calls[i].ownerLife.expired()) {
      _calls[i].cancelled = true;
      continue;
    }
    if (_calls[i].repeat > 0) {
      // Counts from the due time, not from now, so lateness does not add up: due at 2.0, repeating
      // every 0.5 and run at 2.1, it is next due at 2.5.
      _calls[i].at += _calls[i].repeat;
    } else {
      _calls[i].cancelled = true;
    }
    auto call = _calls[i].call;  // the vector may grow while it runs
    call();
  }
  --_running;
  // If a callback runs RunDue again, only the outermost pass erases.
  if (_running == 0)
    _calls.erase(std::remove_if(_calls.begin(), _calls.end(), [](const Call& c) { return c.cancelled; }),
                 _calls.end());
}

void DelayedCalls::Clear() { _calls.clear(); }
