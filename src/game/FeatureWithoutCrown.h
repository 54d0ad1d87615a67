// FeatureWithoutCrown: switches on no crown on the leader.
#pragma once

#include "game/AbstractFeature.h"

class FeatureWithoutCrown : public AbstractFeature {
public:
  void OnApplyTesting() override;
};
