// FeatureSkinGrowing: switches on what FeatureSkin switches, and levels from kills.
#pragma once

#include "game/AbstractFeature.h"

class FeatureSkinGrowing : public AbstractFeature {
public:
  void OnApplyTesting() override;
};
