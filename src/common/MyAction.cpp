/*
 * Pairs a callback with an identity. The shorter constructors delegate to the first one, so making
 * a record takes exactly one identity, while a copy keeps its source's.
 */
#include "common/MyAction.h"

MyAction::MyAction(Action action, int time, std::string logTest)
    : action(std::move(action)), timeAction(time), logTest(std::move(logTest)), uniqueID(++curID) {}

MyAction::MyAction(Action action, int time) : MyAction(std::move(action), time, std::string()) {}

MyAction::MyAction(Action action) : MyAction(std::move(action), 0, std::string()) {}

MyAction::MyAction(Action action, std::string logTest) : MyAction(std::move(action), 0, std::move(logTest)) {}

void MyAction::Invoke(const std::vector<Json>& args) const {
  if (action) action(args);
}
