// FeatureSkin: switches on skins, achievements, feedback texts and the new home layout.
#pragma once

#include "game/AbstractFeature.h"

class FeatureSkin : public AbstractFeature {
public:
  void OnApplyTesting() override;
};
