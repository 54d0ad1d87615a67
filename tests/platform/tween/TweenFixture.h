// TweenFixture: a scene stepped with a fixed frame time, for tween tests. 0.25 s frames keep
// every time in the tests exact in binary floating point.
#pragma once

#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

class TweenFixture : public ::testing::Test {
protected:
  static constexpr float kFrame = 0.25f;

  void Frames(int n, float seconds = kFrame) {
    for (int i = 0; i < n; ++i) scene.Step(seconds);
  }
  int Active() { return scene.System<TweenSystem>().ActiveCount(); }

  Scene scene;
};
