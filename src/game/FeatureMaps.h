// FeatureMaps: switches on maps mode and shows the home screen's maps button (hidden without it).
#pragma once

#include "game/AbstractFeature.h"

class FeatureMaps : public AbstractFeature {
public:
  void OnApplyTesting() override;
};
