// FeatureZoom: switches on the closer camera (orthographic sizes 15 to 20).
#pragma once

#include "game/AbstractFeature.h"

class FeatureZoom : public AbstractFeature {
public:
  void OnApplyTesting() override;
};
