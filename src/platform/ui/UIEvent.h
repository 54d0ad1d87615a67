// UIEvent: the listeners of one widget event (a button's click, a toggle's change, the end of
// an edit). The game adds and drops listeners as screens open and close; a listener added or
// removed while the event runs takes effect from the next run.
//
//   button->onClick.AddListener([this] { Play(); });
//   toggle->onValueChanged.RemoveAllListeners();
#pragma once

#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class UIEvent {
public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener listener) {  // returns an id for RemoveListener
    _listeners.push_back({++_nextId, std::move(listener)});
    return _nextId;
  }
  void RemoveListener(int id) {
    std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { _listeners.clear(); }
  size_t listenerCount() const { return _listeners.size(); }

  void Invoke(Args... args) const {
    // A copy: listeners often close the screen that owns this event.
    const std::vector<Entry> now = _listeners;
    for (const Entry& e : now)
      if (e.call) e.call(args...);
  }

private:
  struct Entry {
    int id;
    Listener call;
  };
  std::vector<Entry> _listeners;
  int _nextId = 0;
};
