// TerritoryHash: FNV-1a over every live territory's owner and outline points, in registration
// order: equal hashes mean bit-identical territories. 0 without a match scene.
#pragma once

#include <cstdint>

uint64_t TerritoryHash();
