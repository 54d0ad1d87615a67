// FeatureNewCutAlgo: switches on the newer cutting rules.
#pragma once

#include "game/AbstractFeature.h"

class FeatureNewCutAlgo : public AbstractFeature {
public:
  void OnApplyTesting() override;
};
