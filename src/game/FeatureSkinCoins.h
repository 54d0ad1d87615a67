// FeatureSkinCoins: switches on skins, coins, feedback texts and the new home layout.
#pragma once

#include "game/AbstractFeature.h"

class FeatureSkinCoins : public AbstractFeature {
public:
  void OnApplyTesting() override;
};
