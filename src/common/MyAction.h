// MyAction: one queued piece of work with an identity, as the UI hub's pop-up queue keeps
// them. Every record made takes the next identity (the first of a run has 1).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class MyAction {
public:
  using Action = std::function<void(const std::vector<Json>& args)>;

  MyAction(Action action, int time, std::string logTest);
  MyAction(Action action, int time);
  explicit MyAction(Action action);
  MyAction(Action action, std::string logTest);

  void Invoke(const std::vector<Json>& args = {}) const;  // nothing when there is no action

  int time() const { return timeAction; }

  Action action;
  int timeAction = 0;   // a time value given by the creator
  std::string logTest;  // label for log lines
  int uniqueID = 0;

  static inline int curID = 0;  // the last identity handed out; frame thread only
};
