// FeatureSpeed: switches on the faster speeds.
#pragma once

#include "game/AbstractFeature.h"

class FeatureSpeed : public AbstractFeature {
public:
  void OnApplyTesting() override;
};
