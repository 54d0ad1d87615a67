// FeatureMediumSpeed: switches on medium speeds.
#pragma once

#include "game/AbstractFeature.h"

class FeatureMediumSpeed : public AbstractFeature {
public:
  void OnApplyTesting() override;
};
