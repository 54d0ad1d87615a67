#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/scene/Time.h"
#include "platform/tween/Tween.h"

void TweenSystem::Add(std::shared_ptr<Tween> tween) {
  tween->createdFrame = Time::frameCount;
  _added.push_back(std::move(tween));
}

void TweenSystem::Step(float deltaTime) {
  _tweens.insert(_tweens.end(), _added.begin(), _added.end());
  _added.clear();
  // By index, and holding each tween while it plays: a completion call may make new tweens
  // (they go to _added) or kill any tween, this one included.
  for (size_t i = 0; i < _tweens.size(); ++i) {
    std::shared_ptr<Tween> tween = _tweens[i];
    if (tween->killed || tween->completed || tween->nested) continue;
    if (!tween->TargetsAlive()) {
      tween->killed = true;
      continue;
    }
    if (tween->createdFrame == Time::frameCount) continue;
    const double seconds = tween->ignoreTimeScale ? Time::unscaledDeltaTime : deltaTime;
    tween->Goto(tween->position + seconds);
  }
  std::erase_if(_tweens, [](const auto& t) { return t->killed || t->completed || t->nested; });
}

int TweenSystem::ActiveCount() const {
  auto playing = [](const auto& t) { return !t->killed && !t->completed && !t->nested; };
  return int(std::count_if(_tweens.begin(), _tweens.end(), playing) +
             std::count_if(_added.begin(), _added.end(), playing));
}
