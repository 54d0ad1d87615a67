// ProgressCanvas: the level bar floating over a participant in the share mode. Its fill shows
// the experience towards the next level (amount / 100); it removes itself once the
// participant it follows is gone.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"

class SpriteRenderer;

class ProgressCanvas : public Component {
public:
  struct References {
    Ref<SpriteRenderer> LevelProgress;  // grows from its left edge with the fill
  } references;
  float fullWidth = 100;  // bar units at fill 1
  float fillAmount = 0;   // 0 ... 1

  void Update() override;
  // With a passed level the bar fills up (0.15 s) and then to amount / 100 (0.15 s); else it
  // goes to amount / 100 in 0.3 s.
  void SetFill(int amount, bool passedLevel);
  void SetLevelBarColor(Color color);
  void SetFillNow(float fill);  // the image's fill amount, clamped to 0 ... 1

private:
  TweenHandle _fillTween;
};
