// Maps: the list's order, choosing a map, the best share per map and unlocking the next one.
#include <gtest/gtest.h>

#include "game/GameManager.h"
#include "game/MapsManager.h"
#include "match/MatchFixture.h"
#include "match/MatchStats.h"
#include "match/Playground.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
// The maps manager is tried first alone, on made-up square maps, then in a whole match scene with
// the game's own list. Choosing a map rebuilds the arena to its outline and makes that map's
// stored best the current one. A score reported in map mode is kept for the chosen map and can
// unlock the next, so the tests set the mode and the map before they report one. RefreshUnlocks
// works from the bests in PlayerPrefs and returns how many maps are playable.
MapDatas Square(int order, float half) {
  MapDatas m;
  m.name = "square " + std::to_string(order);
  m.m_Order = order;
  m.m_PlayerCount = 4;
  const std::vector<Vec2> poly = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  for (Vec2 p : poly) m.m_Points.emplace_back(p.x, 0, p.y);
  m.m_Directions = MapFiles::BorderDirections(poly);
  return m;
}

TEST(MapsListTest, IsSortedByOrderAndASecondManagerDoesNothing) {
  // A plain TEST has no fixture to set up preferences, so it installs its own in-memory store
  // before the scene exists.
  PlayerPrefs::Install(MakeMemoryPreferenceStore());
  Scene scene;
  MapsManager* first = nullptr;
  MapsManager* second = nullptr;
  scene.Load([&](Scene& s) {
    first = s.CreateObject("Maps")->AddComponent<MapsManager>();
    // The list is filled after AddComponent and still comes out sorted, so the manager cannot have
    // sorted it on being added.
    first->references.Levels = {Square(3, 30), Square(1, 10), Square(2, 20)};
    second = s.CreateObject("Maps2")->AddComponent<MapsManager>();
    second->references.Levels = {Square(9, 30), Square(8, 10)};
  });
  EXPECT_EQ(MapsManager::Instance, first);
  std::vector<int> orders;
  for (const MapDatas& m : first->GetLevelList()) orders.push_back(m.m_Order);
  EXPECT_EQ(orders, (std::vector<int>{1, 2, 3}));
  // 9 stands before 8 in the list as given; sorting would have put 8 first.
  EXPECT_EQ(second->GetLevelList()[0].m_Order, 9) << "the second manager leaves its list alone";
  EXPECT_EQ(first->GetCurrentLevel(), nullptr);
}

class MapsTest : public MatchFixture {
protected:
  MapsManager& maps() { return *MapsManager::Instance; }
};

TEST_F(MapsTest, ChoosingAMapRebuildsTheArenaOnceAndKillsEveryone) {
  ASSERT_GE(maps().GetLevelList().size(), 3u);
  // One participant in the arena makes the death count below exact: the rebuild has to add one.
  AddStillBot({30, 0});
  Step(1);
  ASSERT_EQ(registry().GetNbPlayers(), 1);
  const int builds = arena().levelBuilds;
  const int deaths = MatchStats::deaths;
  maps().SetCurrentLevel(2);
  EXPECT_EQ(arena().levelBuilds, builds + 1);
  EXPECT_EQ(MatchStats::deaths, deaths + 1) << "every participant died";
  EXPECT_EQ(arena().zonePoints(), maps().GetLevelList()[2].Outline2D()) << "the map's outline, x and z";
  maps().SetCurrentLevel(2);  // the map already current
  EXPECT_EQ(arena().levelBuilds, builds + 1);
  // Valid indices end at size - 1, so the size itself is the first one out of range.
  maps().SetCurrentLevel(int(maps().GetLevelList().size()));  // past the list: refused
  EXPECT_EQ(maps().CurrentLevelIndex(), 2);
  maps().SetCurrentLevel(-1);
  // The second build since the count was taken: the repeated and the refused choice added none. -1
  // means no map, which brings back the round arena.
  EXPECT_EQ(arena().levelBuilds, builds + 2);
  EXPECT_EQ(arena().zonePoints().size(), 667u) << "round again, radius 100";
}

TEST_F(MapsTest, PlayingTheCurrentMapStartsWithoutRebuilding) {
  maps().SetCurrentLevel(1);
  const int builds = arena().levelBuilds;
  game->PlayInMap();
  Step(2);
  EXPECT_TRUE(game->isPLaying);
  EXPECT_TRUE(game->IsMapsGame());
  EXPECT_EQ(arena().levelBuilds, builds);
}

TEST_F(MapsTest, FiftyPercentOnTheFirstMapUnlocksTheSecondOnce) {
  game->SetMapsGame(true);
  maps().SetCurrentLevel(0);
  // Keys use the zero-based index, so "1" is the second map.
  const std::string key1 = MapsManager::PLAYER_PREFS_UNLOCKED_LEVEL_ + "1";
  game->SetBestScore(49.9f);
  EXPECT_EQ(maps().NextLevel, -1);
  EXPECT_FALSE(PlayerPrefs::HasKey(key1));
  EXPECT_FLOAT_EQ(maps().GetBestForLevel(0), 49.9f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GameManager::PLAYER_PREFS_BEST_SCORE, 0), 0.0f) << "the round arena's best is kept";
  // The limit is inclusive: 49.9 unlocked nothing, exactly 50 does.
  game->SetBestScore(50.0f);
  EXPECT_EQ(maps().NextLevel, 1);
  EXPECT_TRUE(PlayerPrefs::HasKey(key1));
  EXPECT_EQ(maps().LastUnlockLevel(), 1);
  // Cleared so that a second announcement by the higher score would show.
  maps().NextLevel = -1;  // the hub announced it
  game->SetBestScore(80.0f);
  EXPECT_EQ(maps().NextLevel, -1) << "announced once";
  EXPECT_EQ(maps().RefreshUnlocks(), 2);
}

TEST_F(MapsTest, TheLastMapUnlocksNothing) {
  const int last = int(maps().GetLevelList().size()) - 1;
  maps().SetCurrentLevel(last);
  game->SetMapsGame(true);
  game->SetBestScore(100.0f);
  EXPECT_EQ(maps().NextLevel, -1);
  // The index after the last has no map, so no unlock key may be left for it.
  EXPECT_FALSE(PlayerPrefs::HasKey(MapsManager::PLAYER_PREFS_UNLOCKED_LEVEL_ + std::to_string(last + 1)));
  EXPECT_FALSE(PlayerPrefs::HasKey(MapsManager::PLAYER_PREFS_LAST_UNLOCKED_LEVEL));
}

TEST_F(MapsTest, EachMapKeepsItsBestAndBarColours) {
  maps().SetCurrentLevel(3);
  maps().SetBestForCurrentLevel(42.5f, Color(1, 0, 0.5f, 1), Color(0.2f, 0.4f, 0.6f, 1));
  // Channels are rounded to bytes: 0.5 * 255 = 127.5 becomes 128, hex 80. That is why blue reads
  // back as 128/255 below and not as 0.5.
  EXPECT_EQ(PlayerPrefs::GetString(MapsManager::PLAYER_PREFS_COLOR_FOR_LEVEL + "3"), "FF0080");
  EXPECT_EQ(PlayerPrefs::GetString(MapsManager::PLAYER_PREFS_COLORSHADOW_FOR_LEVEL + "3"), "336699");
  const Color c = maps().GetBestColorForLevel(3);
  EXPECT_NEAR(c.b, 128 / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(maps().GetBestForCurrentLevel(), 42.5f);
  maps().SetCurrentLevel(4);
  EXPECT_FLOAT_EQ(game->BestScore(), 0.0f) << "the best of the map chosen";
  maps().SetCurrentLevel(3);
  EXPECT_FLOAT_EQ(game->BestScore(), 42.5f);
  // Text that is no colour gives white, the same as a missing key.
  PlayerPrefs::SetString(MapsManager::PLAYER_PREFS_COLOR_FOR_LEVEL + "5", "not a colour");
  EXPECT_EQ(maps().GetBestColorForLevel(5), Color(1, 1, 1, 1));
  EXPECT_EQ(maps().GetBestColorForLevel(6), Color(1, 1, 1, 1)) << "none stored";
}

TEST_F(MapsTest, UnlockingFollowsTheBestOnTheMapBefore) {
  // 50 on map 0 and 40 on map 1: maps 0 and 1 playable, map 2 (51 on map 1) and on locked.
  PlayerPrefs::SetFloat(MapsManager::PLAYER_PREFS_BEST_FOR_LEVEL_ + "0", 50);
  PlayerPrefs::SetFloat(MapsManager::PLAYER_PREFS_BEST_FOR_LEVEL_ + "1", 40);
  EXPECT_EQ(maps().RefreshUnlocks(), 2);
  const auto& list = maps().GetLevelList();
  EXPECT_TRUE(list[0].m_Unlocked);
  EXPECT_TRUE(list[1].m_Unlocked);
  EXPECT_FALSE(list[2].m_Unlocked);
  // The share needed differs by map: 50 on map 0 opens map 1, but map 2 asks for 51 on map 1. The
  // 40 stored is too little, and raising it to 51 brings the playable count to 3.
  EXPECT_FLOAT_EQ(list[2].m_UnlockValue, 51.0f);
  PlayerPrefs::SetFloat(MapsManager::PLAYER_PREFS_BEST_FOR_LEVEL_ + "1", 51);
  EXPECT_EQ(maps().RefreshUnlocks(), 3);
}

TEST_F(MapsTest, APlayOutsideMapModeGoesBackToTheRoundArena) {
  maps().SetCurrentLevel(5);
  game->PlayInMap();
  Step(2);
  const MapDatas& map = maps().GetLevelList()[5];
  // The bot top-up fills the arena to the map's count.
  Step(int(map.m_PlayerCount) + 5);
  EXPECT_EQ(registry().GetNbPlayers(), map.m_PlayerCount - 1) << "the map's count, not the environment's";
  // Marks the match as over, so that the Play below starts a new one outside map mode and drops
  // the chosen map.
  game->isPLaying = false;
  game->Play(false);
  EXPECT_FALSE(game->IsMapsGame());
  EXPECT_EQ(maps().GetCurrentLevel(), nullptr);
  EXPECT_EQ(arena().zonePoints().size(), 667u);
}
}  // namespace
