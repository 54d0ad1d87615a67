// Coins on the map: territories collect them, only the human is paid, and the arena keeps
// being refilled up to its limit.
#include <string>

#include "MatchFixture.h"
#include "match/CollectAbleObject.h"
#include "match/CollectObjectManager.h"

namespace {
using CoinTest = MatchFixture;

// Puts coins just outside a territory, grows the territory over them and reads who was paid. A
// coin is cloned from the manager's first template, and the step after GrowTo is what lets the
// coverage take effect, so every check of a collection follows a step. The last test leaves
// placing to the manager itself and watches its count of waiting coins.
CollectAbleObject* PlaceCoin(MatchFixture& t, Vec2 at) {
  GameObject* coin = t.scene->Instantiate(t.game->collectManager->lstObject.front());
  coin->transform().SetPosition(Vec3(at, 0));
  return coin->GetComponent<CollectAbleObject>();
}

// A row with humanCovers needs match as well, because the human stays null on the home screen and
// its territory is asked for.
struct CollectCase {
  std::string name;
  bool match;       // a human is in the arena
  bool humanCovers; // else a bot's territory covers the coin
  int paid, counted;
};

const CollectCase kCollectCases[] = {
    {"TheHumansTerritoryIsPaid", true, true, 5, 1},
    {"ABotsTerritoryUsesItUpForNothing", true, false, 0, 0},
    {"OnTheHomeScreenItIsOnlyUsedUp", false, false, 0, 0},
};

class CollectTest : public MatchFixture, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(CollectTest, ACoveredCoinGoesToTheTerritorysOwner) {
  const CollectCase& c = GetParam();
  Player* human = nullptr;
  if (c.match) {
    human = StartMatchAndLand();
    ASSERT_NE(human, nullptr);
    Freeze(human);
  }
  Player* bot = AddStillBotPlayer({-40, 0});
  Zone* covering = c.humanCovers ? human->PlayerZone() : bot->PlayerZone();
  const int goldBefore = human ? human->goldForKill : 0;
  // Six units from the centre is beyond the starting territory but within the radius of 8 it is
  // grown to below.
  CollectAbleObject* coin = PlaceCoin(*this, covering->Offset + Vec2(6, 0));
  GameObject* coinObject = &coin->gameObject();
  Step(2);
  ASSERT_FALSE(coin->died) << "not covered yet";

  GrowTo(covering, 8);
  if (human) human->goldForKill = goldBefore;  // only the coin's pay is looked at
  Step(1);
  EXPECT_TRUE(coin->died);
  if (human) {
    EXPECT_EQ(human->goldForKill - goldBefore, c.paid);
    EXPECT_EQ(human->coinCollectedInMap, c.counted);
  }
  // The Ref turns false once the object is destroyed, which a raw pointer could not show; coin
  // must not be read after this wait.
  Ref<GameObject> gone = coinObject;
  StepSeconds(CollectAbleObject::kCollectedSeconds + 0.1f);
  EXPECT_FALSE(gone) << "the collected animation takes the coin away";
}

INSTANTIATE_TEST_SUITE_P(Owners, CollectTest, ::testing::ValuesIn(kCollectCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(CoinTest, AUsedCoinIsNotCollectedAgain) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Freeze(human);
  CollectAbleObject* coin = PlaceCoin(*this, human->PlayerZone()->Offset + Vec2(6, 0));
  Step(1);
  GrowTo(human->PlayerZone(), 8);
  Step(1);
  ASSERT_TRUE(coin->died);
  // The count must stay 1: a coin that ignored its died flag would be counted again on the second
  // growth.
  GrowTo(human->PlayerZone(), 3);  // off the coin while it goes, then over it again
  Step(1);
  GrowTo(human->PlayerZone(), 8);
  Step(1);
  EXPECT_EQ(human->coinCollectedInMap, 1);
}

TEST_F(CoinTest, MatchStartFillsTheArenaUpToTheLimitAndRefillsIt) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Freeze(human);
  CollectObjectManager& coins = *game->collectManager;
  StepSeconds(20);  // an attempt every 1 to 2 s
  EXPECT_EQ(coins.CoinsWaiting(), coins.maxNbObject);
  for (const Ref<GameObject>& coin : coins.lstSpawned) {
    ASSERT_TRUE(coin);
    const Vec3 at = coin->transform().position();
    EXPECT_FALSE(human->PlayerZone()->IsPointInside(at)) << "placed on free ground";
  }
  // Collected with no owner, the coin leaves the waiting count at once, before any step. The five
  // seconds after it hold at least two attempts at the 1 to 2 s pace.
  coins.lstSpawned.front()->GetComponent<CollectAbleObject>()->collected(nullptr);
  EXPECT_EQ(coins.CoinsWaiting(), coins.maxNbObject - 1);
  StepSeconds(5);
  EXPECT_EQ(coins.CoinsWaiting(), coins.maxNbObject) << "a used coin makes room for a new one";
}
}  // namespace
