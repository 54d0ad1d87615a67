// FeatureSlowerTrail: switches on trails burning at half speed.
#pragma once

#include "game/AbstractFeature.h"

class FeatureSlowerTrail : public AbstractFeature {
public:
  void OnApplyTesting() override;
};
