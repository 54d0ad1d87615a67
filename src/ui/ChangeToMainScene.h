// ChangeToMainScene: the loading screen's bar. The loader reports its progress (0 ... 1, where
// 0.9 means "built, being switched on"); the bar fills to progress / 0.9 and the runner image
// rides along it from -191 to 191 canvas units.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class RectTransform;
class UIImage;

class ChangeToMainScene : public Component {
public:
  static constexpr float kRunnerFrom = -191, kRunnerTo = 191;  // canvas units
  static constexpr float kLoaded = 0.9f;                       // progress once the scene is built

  Ref<UIImage> imgFillChangeScene;
  Ref<RectTransform> imgIORunning;

  void SetProgress(float progress);
  float fill() const { return _fill; }

private:
  float _fill = 0;
};
