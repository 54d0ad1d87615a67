// FeatureMaps: switches on maps mode.
#pragma once

#include "game/AbstractFeature.h"

class FeatureMaps : public AbstractFeature {
public:
  void OnApplyTesting() override;
};
