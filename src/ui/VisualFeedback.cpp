/*
 * Animates a text upwards, lets later pop-ups push it higher, and destroys its object when its
 * time is up. Pop starts both the rise and the end timer; MoveUp replaces only the rise, so one
 * handle holds whichever movement is current.
 */
#include "ui/VisualFeedback.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

TweenHandle VisualFeedback::RiseTo(float y, float seconds) {
  RectTransform* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return {};
  // The tween holds a checked reference, so a step after the rect is gone writes nothing.
  Ref<RectTransform> r = rect;
  return Tweens::Float([r] { return r ? r->anchoredPosition.y : 0.0f; },
                       [r](float v) {
                         if (r) r->anchoredPosition.y = v;
                       },
                       y, seconds, &gameObject());
}

void VisualFeedback::Pop(const std::string& pText, Color textColor) {
  moveSequence.Kill();
  if (text) {
    text->text = pText;
    text->color = textColor;
    text->SetEnabled(true);
  }
  moveSequence = RiseTo(targetY, kRiseSeconds);
  // Its time is counted from the pop, so a push by a newer pop-up does not keep it longer.
  CancelInvoke("EndAnim");
  Invoke("EndAnim", kRiseSeconds, [this] {
    EndAnim();
    scene().Destroy(&gameObject());
  });
}

void VisualFeedback::MoveUp() {
  if (hiding) return;
  // Pushes add up on the target, not on the current height: 100 becomes 125, then 150.
  targetY += kMoveUpBy;
  moveSequence.Kill();
  moveSequence = RiseTo(targetY, kMoveUpSeconds);
}

void VisualFeedback::EndAnim() {
  hiding = true;
  if (text) text->SetEnabled(false);
}
