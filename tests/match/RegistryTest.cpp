// Spawning: free spots, owner identifiers, registration, the fresh looks of a match start.
#include <set>

#include "MatchFixture.h"
#include "bots/NameManager.h"
#include "match/ColorManager.h"
#include "match/PlayerName.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace {
using RegistryTest = MatchFixture;

TEST_F(RegistryTest, SpotsNearTheHumanAreRefusedUpToTwentyUnits) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  human->_started = false;  // stands still for the measurement
  const Vec3 h = human->transform().position();
  // Normalising needs a human away from the exact centre, since a zero vector has no direction.
  // The two probes differ by 0.01 units only: a spot exactly 20 away is still refused.
  const Vec2 dir = glm::normalize(Vec2(-h.x, -h.y));  // towards the centre: on the ground
  EXPECT_FALSE(registry().IsFreeSpot(Vec2(h) + dir * 20.0f));
  EXPECT_TRUE(registry().IsFreeSpot(Vec2(h) + dir * 20.01f));
}

// The expected results follow from a 3-unit circle round each spot. From x = 35.5 it reaches back
// to 32.5, within the territory centred on 30; from 36.5 it reaches only 33.5 and is clear. From
// 98 it reaches out to 101.
TEST_F(RegistryTest, SpotsTouchingTerritoriesOrTheBorderAreRefused) {
  AddStillBot({30, 0});
  Step(1);
  EXPECT_FALSE(registry().IsFreeSpot({30, 0})) << "inside a territory";
  EXPECT_FALSE(registry().IsFreeSpot({35.5f, 0})) << "3-unit circle touches the territory";
  EXPECT_TRUE(registry().IsFreeSpot({36.5f, 0}));
  EXPECT_FALSE(registry().IsFreeSpot({98, 0})) << "touches the border ring at radius 101";
}

TEST_F(RegistryTest, SpotsTouchingATrailAreRefused) {
  // The bot stands 60 units to the side of the probed spots, so only its trail can refuse them.
  Player* bot = AddStillBotPlayer({-60, 0});
  EdgeCollider2D* edges = bot->TrailEdges();
  // A level trail at y = 40. The probes at 37 and 43 are exactly 3 units from it, one on each
  // side, so touching counts as taken; the one at 30 is 10 away.
  const std::vector<Vec2> across = {{-20, 40}, {20, 40}};
  edges->SetPoints(across);
  edges->gameObject().SetActive(true);
  Step(1);  // the physics places the collider
  EXPECT_TRUE(registry().IsFreeSpot({0, 30})) << "clear of the trail";
  EXPECT_FALSE(registry().IsFreeSpot({0, 37}));
  EXPECT_FALSE(registry().IsFreeSpot({0, 43}));
}

TEST_F(RegistryTest, AMatchStartGivesEveryBotAFreshColourAndNameAndLeavesTheHumanAlone) {
  // The count includes the human, so 5 leaves room for 4 bots.
  game->NbPlayers = game->nbPlayerMax = 5;
  Step(6);  // the home screen fills up with bots
  std::vector<Player*> bots = registry().Players();
  ASSERT_EQ(bots.size(), 4u);
  ColorManager& palette = *ColorManager::Instance;
  // Black in a shared slot makes stale looks visible: the colour checks below pass only if the
  // match start assigned the slots and colours anew.
  for (Player* bot : bots) {  // every bot in one slot, and no slot free
    bot->PlayerZone()->IndexColor = 7;
    bot->PlayerZone()->color = bot->PlayerZone()->ScoreColor = Color{0, 0, 0, 1};
  }
  palette.colorsIndexAvailable.clear();
  const std::string names = NameManager::defaultNameData;
  NameManager::defaultNameData = "Fresh";

  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  const std::string humanName = human->PlayerName;
  // A set drops duplicates, so its size equals the number of bots only if no two share a slot.
  std::set<int> slots;
  for (Player* bot : bots) {
    const Zone* zone = bot->PlayerZone();
    slots.insert(zone->IndexColor);
    EXPECT_EQ(zone->color, ColorManager::GetColorForIndex(zone->IndexColor));
    EXPECT_EQ(zone->ScoreColor, ColorManager::GetScoreColorForIndex(zone->IndexColor));
    EXPECT_EQ(zone->Renderer()->propertyBlock().GetColor("_Color"), zone->color) << "the territory is redrawn";
    EXPECT_EQ(bot->ExplosionColor(), zone->color);
    EXPECT_EQ(bot->PlayerName, "Fresh");
    EXPECT_EQ(bot->playerName->txtPlayerName->text, "Fresh");
  }
  EXPECT_EQ(slots.size(), bots.size()) << "the slots were all made free again, then taken one each";
  EXPECT_EQ(human->PlayerName, humanName);
  NameManager::defaultNameData = names;
}

// The human's place is left open, so 4 players mean 3 bots, numbered 2, 3 and 4. The one that
// replaces bot 4 is registered last, at index 2 again, but gets 5.
TEST_F(RegistryTest, BotIdentifiersGrowAndAreNeverReused) {
  game->NbPlayers = 4;
  Step(5);
  ASSERT_EQ(registry().GetNbPlayers(), 3);
  EXPECT_EQ(registry().Players()[0]->OwnerID, 2);
  EXPECT_EQ(registry().Players()[2]->OwnerID, 4);
  Player* gone = registry().Players()[2];
  // The pointer is used again on the next line, so the player must outlive this call.
  scene->Destroy(&gone->gameObject());
  gone->PlayerZone()->Die();
  Step(30);
  ASSERT_EQ(registry().GetNbPlayers(), 3);
  EXPECT_EQ(registry().Players()[2]->OwnerID, 5);
}

TEST_F(RegistryTest, InTheTutorialTheBotStandsLeftOfTheHuman) {
  game->isFinishIntro = false;
  ASSERT_TRUE(registry().SpawnPlayer(true));
  ASSERT_TRUE(registry().SpawnPlayer(false));
  Step(1);
  Player* bot = registry().GetPlayerByID(-10000);
  Player* human = registry().GetPlayerByID(1);
  ASSERT_TRUE(bot && human);
  // The tutorial uses fixed places: the human at the centre, the bot 20 units to its left.
  EXPECT_EQ(bot->PlayerZone()->Offset, Vec2(-20, 0));
  EXPECT_EQ(human->PlayerZone()->Offset, Vec2(0, 0));
  EXPECT_EQ(registry()._IDCounter, 2) << "the tutorial's bot takes no identifier";
}

// With no free spot the human's spawn is tried again every 0.025 s until one is free.
TEST_F(RegistryTest, TheHumansSpawnWaitsForAFreeSpot) {
  Zone* everywhere = AddStillBot({0, 0});
  // A radius of 150 covers the whole arena, so every try to spawn fails; the half second below
  // spans about 20 of them.
  GrowTo(everywhere, 150);
  Step(1);
  game->Play(false);
  StepSeconds(0.5f);
  EXPECT_FALSE(registry().myPlayer) << "the arena is taken";
  // The Ref turns false when the object is gone, so the loop can watch it without touching a dead
  // territory.
  Ref<GameObject> territory = &everywhere->gameObject();
  everywhere->Die();
  for (int i = 0; i < 120 && territory; ++i) Step(1);  // gone once its death animation ends
  ASSERT_FALSE(territory);
  // Three frames last 0.05 s, two retry intervals.
  Step(3);
  EXPECT_TRUE(registry().myPlayer) << "within a few frames of the spot coming free";
}

// A recorded territory is taken only by a bot made on the home screen after the tutorial;
// everyone else starts as a circle where it was put.
TEST_F(RegistryTest, OnlyHomeScreenBotsTakeARecordedTerritory) {
  struct Case {
    const char* name;
    bool tutorialDone, humanPlaying, forTheHuman;
    bool recorded;
  };
  const Case cases[] = {
      {"home screen bot", true, false, false, true},
      {"bot during a match", true, true, false, false},
      {"bot in the tutorial", false, false, false, false},
      {"the human's territory", true, false, true, false},
  };
  // A diamond reaching 6 units each way from (-50, 30), matching the radius and centre recorded
  // below.
  const std::vector<Vec2> shape = {{-56, 30}, {-50, 24}, {-44, 30}, {-50, 36}};
  for (const Case& c : cases) {
    // Each case gets a fresh fixture by hand, so a match started in one does not carry over into
    // the next.
    TearDown();
    SetUp();
    if (c.humanPlaying) ASSERT_NE(StartMatchAndLand(), nullptr) << c.name;
    game->isFinishIntro = c.tutorialDone;
    // The record is added only after a match start, so no bot spawned during that start can use it
    // up.
    game->botRoster.lstBotData = {ZoneData(6, {-50, 30}, shape)};
    Zone* zone = scene->Instantiate(registry().zoneTemplate)->GetComponent<Zone>();
    // The place asked for is far from the recorded one, so the resulting offset tells which of the
    // two was used.
    zone->initZoneData({40, -40}, 3, 77, c.forTheHuman);
    if (c.recorded) {
      EXPECT_EQ(zone->GetPoints(), shape) << c.name;
      EXPECT_EQ(zone->Offset, Vec2(-50, 30)) << c.name;
      EXPECT_EQ(zone->Radius, 6) << c.name;
      EXPECT_TRUE(game->botRoster.lstBotData.empty()) << "a record is used once";
    } else {
      EXPECT_EQ(zone->Offset, Vec2(40, -40)) << c.name;
      EXPECT_TRUE(zone->IsPointInside(Vec3(40, -40, 0))) << c.name;
      // A record that is passed over stays in the roster.
      EXPECT_EQ(game->botRoster.lstBotData.size(), 1u) << c.name;
    }
  }
}

// AddStillBot has already registered the territory, so the explicit call is the second one. It
// must leave the count and the owner found by identifier unchanged; an unknown identifier gives
// null.
TEST_F(RegistryTest, RegisteringTwiceMakesOneParticipant) {
  Zone* zone = AddStillBot({-30, 0});
  const int before = registry().GetNbPlayers();
  registry().RegisterZone(zone, false);
  EXPECT_EQ(registry().GetNbPlayers(), before);
  EXPECT_EQ(registry().GetPlayerByID(zone->OwnerID), zone->Owner.get());
  EXPECT_EQ(registry().GetPlayerByID(999), nullptr);
}
}  // namespace
