// VisualFeedback: one pop-up text of the match HUD ("+1.25%", "+15", "Size Up!"). It rises to
// targetY (canvas units of its vertical anchored position) over 2 s and is then destroyed; a
// newer pop-up pushes it up another 25 units (MoveUp) so the two never overlap.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"

class Text;

class VisualFeedback : public Component {
public:
  static constexpr float kRiseSeconds = 2.0f;
  static constexpr float kMoveUpBy = 25.0f;        // canvas units
  static constexpr float kMoveUpSeconds = 0.15f;

  Ref<Text> text;
  float targetY = 100;        // canvas units
  TweenHandle moveSequence;   // the running animation
  bool hiding = false;

  void Pop(const std::string& pText, Color textColor);
  void MoveUp();
  void EndAnim();             // hides the text

  void OnDestroy() override { moveSequence.Kill(); }

private:
  TweenHandle RiseTo(float y, float seconds);
};
