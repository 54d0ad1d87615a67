// The home screen's tiles answer a finger: each opens its screen.
#include <gtest/gtest.h>

#include "game/GameServicesFixture.h"

namespace {
// Each case presses one tile by its object name and expects the paired screen to be shown.
// Checking first that the screen is hidden means one that was already open cannot pass. The tile's
// name also labels the case.
struct Tile {
  const char* tile;
  const char* opens;
};

class HomeTilesTest : public GameServicesFixture, public ::testing::WithParamInterface<Tile> {};

TEST_P(HomeTilesTest, APressOpensItsScreen) {
  ASSERT_FALSE(Shown(GetParam().opens));
  ASSERT_TRUE(Press(GetParam().tile));
  EXPECT_TRUE(Shown(GetParam().opens));
}

INSTANTIATE_TEST_SUITE_P(Home, HomeTilesTest,
                         ::testing::Values(Tile{"ShopTile", "Shop"}, Tile{"DailyTile", "DailyPanel"},
                                           Tile{"QuestTile", "QuestPanel"}),
                         [](const auto& info) { return std::string(info.param.tile); });
}  // namespace
