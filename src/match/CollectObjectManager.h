// CollectObjectManager: puts coins on the arena. From the first match start on, every 1 to
// 2 s (uniform) it places a copy of a random coin template on a free spot of the registry
// (GetAvailablePosition), while fewer than maxNbObject coins are waiting to be collected.
// The game controller holds it as `collectManager`.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

class CollectObjectManager : public Component {
public:
  int maxNbObject = 6;                    // coins waiting on the arena at most
  std::vector<Template> lstObject;        // coin templates
  std::vector<Ref<GameObject>> lstSpawned;  // placed coins still on the arena
  int curNBObject = 0;                    // not used

  void startSpaw();          // each match start: the spawning begins once and runs on
  Routine spawningObject();
  int CoinsWaiting() const;  // placed coins not used up yet

  static constexpr float kMinWait = 1, kMaxWait = 2;  // seconds between two attempts

private:
  RoutineHandle _spawning;
};
