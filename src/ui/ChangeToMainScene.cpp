/*
 * Clamps progress / kLoaded to 0 ... 1 and drives bar and runner from it: 0.45 gives half, runner
 * at 0.
 */
#include "ui/ChangeToMainScene.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

void ChangeToMainScene::SetProgress(float progress) {
  _fill = std::clamp(progress / kLoaded, 0.0f, 1.0f);
  if (imgFillChangeScene) imgFillChangeScene->fillAmount = _fill;
  if (imgIORunning) imgIORunning->anchoredPosition = {kRunnerFrom + (kRunnerTo - kRunnerFrom) * _fill, 0};
}
