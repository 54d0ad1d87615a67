// FeaturePokedex: switches on the skin collection.
#pragma once

#include "game/AbstractFeature.h"

class FeaturePokedex : public AbstractFeature {
public:
  void OnApplyTesting() override;
};
