/*
 * Eases the level bar to a new experience value and destroys the bar once its target is gone.
 * SetFill starts a tween whose steps pass through SetFillNow, which clamps the fill and sizes the
 * sprite.
 */
#include "match/ProgressCanvas.h"

#include <algorithm>

#include "match/FollowTarget.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

void ProgressCanvas::Update() {
  FollowTarget* follow = gameObject().GetComponent<FollowTarget>();
  if (!follow || !follow->target) scene().Destroy(&gameObject());
}

void ProgressCanvas::SetFillNow(float fill) {
  fillAmount = std::clamp(fill, 0.0f, 1.0f);
  if (SpriteRenderer* bar = references.LevelProgress.get()) bar->size.x = fullWidth * fillAmount;
}

void ProgressCanvas::SetFill(int amount, bool passedLevel) {
  // Two running tweens would both write fillAmount. The new one starts from the fill reached so
  // far.
  _fillTween.Kill();
  Ref<ProgressCanvas> self = this;
  auto get = [self] { return self ? self->fillAmount : 0.0f; };
  auto set = [self](float f) {
    if (self) self->SetFillNow(f);
  };
  // 30 points give 0.3; a negative amount ends at an empty bar through the clamp.
  const float target = float(amount) / 100.0f;
  if (passedLevel) {
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::Float(get, set, 1.0f, 0.15f, this));
    s.Append(Tweens::Float(get, set, target, 0.15f, this));
    _fillTween = s;
  } else {
    _fillTween = Tweens::Float(get, set, target, 0.3f, this);
  }
}

void ProgressCanvas::SetLevelBarColor(Color color) {
  if (SpriteRenderer* bar = references.LevelProgress.get()) bar->color = color;
}
