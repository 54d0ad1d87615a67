// ScheduleDifLevelUp: raises the difficulty level every few minutes while the human who took
// the lead lives on. Attached to the human participant's object the first time it leads; it
// ends with that object (destroyed or made inactive).
#pragma once

#include "platform/scene/Component.h"

class ScheduleDifLevelUp : public Component {
public:
  void initScheduleDiffLevel(float secondUpDiff);  // seconds of game time between raises

private:
  Routine RaiseEvery(float seconds);
};
