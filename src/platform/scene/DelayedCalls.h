// DelayedCalls: calls scheduled by name on a component (Invoke("ReturnHome", 2, fn)) and
// cancelled by name; they run in the frame's routine step once their game time has come,
// and are dropped with their component.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Component;

class DelayedCalls {
public:
  // Runs `call` after `delay` game seconds, then every `repeat` seconds when repeat > 0.
  void Invoke(Component* owner, std::string name, float delay, std::function<void()> call, float repeat = 0);
  void Cancel(const Component* owner, const std::string& name);  // every call of that name
  void CancelAll(const Component* owner);
  bool IsInvoking(const Component* owner, const std::string& name) const;

  void RunDue();  // the routine step of the frame
  void Clear();

private:
  struct Call {
    Component* owner;
    std::weak_ptr<const bool> ownerLife;
    std::string name;
    double at;      // game seconds
    float repeat;   // seconds, 0 for once
    int frame;      // scheduled in this frame: runs in a later one
    std::function<void()> call;
    bool cancelled = false;
  };
  std::vector<Call> _calls;
  int _running = 0;
};
