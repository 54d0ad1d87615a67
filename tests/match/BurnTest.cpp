// Burning trails: where a touch splits the trail, how fast it burns, what a contact does,
// and the ways out (home in time, anti-suicide, the collider's lag behind the head).
#include <string>

#include "MatchFixture.h"
#include "match/MatchStats.h"
#include "match/TrailCollider.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"

namespace {
using BurnTest = MatchFixture;

// A still bot at (-30, 0) with a 40-point trail from the edge of its home along +x, (-27, 0)
// to (-7.5, 0), and a still killer bot somewhere.
struct Victim {
  Player* victim;
  Player* killer;
};
Victim MakeVictim(MatchFixture& t, Vec2 killerAt) {
  Player* victim = t.AddStillBotPlayer({-30, 0});
  Player* killer = t.AddStillBotPlayer(killerAt);
  MatchFixture::SetTrail(victim, MatchFixture::StraightTrail({-27, 0}, 40));
  return {victim, killer};
}

// A bot that dies may be removed in the same frame: it is watched through a Ref.
int StepsUntilDead(MatchFixture& t, Player* p, int limit) {
  Ref<Player> watched = p;
  for (int steps = 1; steps <= limit; ++steps) {
    t.Step(1);
    if (!watched || watched->_isDead) return steps;
  }
  return -1;
}

struct TouchCase {
  std::string name;
  Vec2 killerAt;
  int burning, trail;  // points of the two lines right after the touch
  int stepsToDeath;    // at 4 points a step
};

const TouchCase kTouchCases[] = {
    // The oldest point: one point burns back, the whole trail burns forwards to the victim.
    {"OldestPoint", {-27, 2}, 1, 40, 10},
    // Past the head: the two newest points are never touched, so the search stops at 37.
    {"NearTheHead", {-5, 0}, 38, 3, 1},
    // Equally near points 19 and 20: the lower index wins.
    {"TieTakesTheOlderPoint", {-17.25f, 1}, 20, 21, 6},
};

class TouchTest : public MatchFixture, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchTest, SplitsTheTrailAtTheNearestPointAndBurnsTowardsTheVictim) {
  const TouchCase& c = GetParam();
  auto [victim, killer] = MakeVictim(*this, c.killerAt);
  victim->Hit(killer);
  ASSERT_TRUE(victim->_isBurning);
  EXPECT_EQ(victim->_killer.get(), killer);
  EXPECT_EQ(victim->BurningLine()->positionCount(), c.burning);
  EXPECT_EQ(victim->TrailLine()->positionCount(), c.trail);
  EXPECT_EQ(victim->BurningLine()->points.back(), victim->TrailLine()->points.front()) << "the touching point is in both";
  EXPECT_EQ(MatchStats::burns, 1);

  const int before = victim->TrailLine()->positionCount();
  victim->Hit(killer);  // burning already: ignored
  EXPECT_EQ(victim->TrailLine()->positionCount(), before);
  EXPECT_EQ(MatchStats::burns, 1);

  EXPECT_EQ(StepsUntilDead(*this, victim, 20), c.stepsToDeath);
  EXPECT_EQ(MatchStats::deaths, 1);
}

INSTANTIATE_TEST_SUITE_P(Touches, TouchTest, ::testing::ValuesIn(kTouchCases),
                         [](const auto& info) { return info.param.name; });

struct RateCase {
  std::string name;
  float frameSeconds;
  bool slowBurn;
  int perStep;
};

const RateCase kRateCases[] = {
    {"SixtyFps", 1.0f / 60, false, 4},
    {"ThirtyFps", 1.0f / 30, false, 8},  // ceil(60 x 1/30 x 4)
    {"TwentyFps", 1.0f / 20, false, 12},
    {"ThirtyFpsSlowBurn", 1.0f / 30, true, 4},
};

class BurnRateTest : public MatchFixture, public ::testing::WithParamInterface<RateCase> {};

TEST_P(BurnRateTest, PointsPerStepFollowTheFrameTime) {
  const RateCase& c = GetParam();
  game->EnableSlowTailBurn = c.slowBurn;
  // Touched in the middle: both lines lose points each step.
  auto [victim, killer] = MakeVictim(*this, {-17.25f, 1});
  victim->Hit(killer);
  // Two steps, or as many as leave the victim a trail (it dies, and may go, when it is empty).
  for (int step = 1; step <= 2 && 21 - step * c.perStep > 0; ++step) {
    scene->Step(c.frameSeconds);
    EXPECT_EQ(victim->TrailLine()->positionCount(), std::max(0, 21 - step * c.perStep));
    EXPECT_EQ(victim->BurningLine()->positionCount(), std::max(0, 20 - step * c.perStep));
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, BurnRateTest, ::testing::ValuesIn(kRateCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(BurnTest, ComingHomeWhileBurningSavesTheParticipantAndCapturesNothing) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Player* killer = AddStillBotPlayer({-60, -60});
  const float share = human->_zonePercent;

  // Out, a quarter turn towards the middle of the arena, and home.
  Steer({1, 0});
  StepSeconds(1.0f);
  const Vec3 out = human->transform().position();
  Steer(glm::dot(Vec2(0, 1), -Vec2(out)) >= 0 ? Vec2(0, 1) : Vec2(0, -1));
  StepSeconds(1.0f);
  Zone* home = human->PlayerZone();
  bool touched = false;
  for (int i = 0; i < 600 && !human->_inZone; ++i) {
    const Vec3 p = human->transform().position();
    Steer(glm::normalize(home->Offset - Vec2(p)));
    // A touch at the exit point just before the participant is home: the burn runs the whole
    // trail towards it, far more points than the few frames it still needs.
    if (!touched && home->IsPointInside(p + human->transform().up() * 1.0f)) {
      const Vec3 keep = killer->transform().position();
      killer->transform().SetPosition(human->TrailLine()->points.front());
      human->Hit(killer);
      killer->transform().SetPosition(keep);
      touched = true;
      ASSERT_GT(human->TrailLine()->positionCount(), 30);
    }
    Step(1);
  }
  ASSERT_TRUE(touched);
  ASSERT_TRUE(human->_inZone);
  EXPECT_FALSE(human->_isBurning);
  EXPECT_FALSE(human->_isDead);
  EXPECT_EQ(MatchStats::captures, 0);
  EXPECT_FLOAT_EQ(human->_zonePercent, share);
  EXPECT_EQ(human->TrailLine()->positionCount(), 0);
  EXPECT_EQ(human->BurningLine()->positionCount(), 0);
  StepSeconds(0.5f);
  EXPECT_FALSE(human->_isDead) << "the burn's next step finds nothing burning";
}

struct ContactCase {
  std::string name;
  bool antiSuicide;
  enum Touch { Obstacle, OwnTrail, OwnTrailInactive, OthersTrail, OthersTrailWhileDead } touch;
  bool toucherBurns, otherBurns, emojiShown;
};

const ContactCase kContactCases[] = {
    {"ObstacleBurnsTheToucher", false, ContactCase::Obstacle, true, false, false},
    {"ObstacleHarmlessWithAntiSuicide", true, ContactCase::Obstacle, false, false, false},
    {"OwnTrailBurns", false, ContactCase::OwnTrail, true, false, false},
    {"OwnTrailHarmlessWithAntiSuicide", true, ContactCase::OwnTrail, false, false, false},
    {"OwnTrailNotActiveIsHarmless", false, ContactCase::OwnTrailInactive, false, false, false},
    {"OthersTrailBurnsItsOwnerAndShowsTheEmoji", false, ContactCase::OthersTrail, false, true, true},
    {"OthersTrailBurnsAlsoWithAntiSuicide", true, ContactCase::OthersTrail, false, true, true},
    {"DeadTouchDoesNothing", false, ContactCase::OthersTrailWhileDead, false, false, false},
};

class ContactTest : public MatchFixture, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTest, WhoseTrailBurns) {
  const ContactCase& c = GetParam();
  game->EnableAntiSuicide = c.antiSuicide;
  auto [toucher, other] = MakeVictim(*this, {30, 0});
  SetTrail(other, StraightTrail({33, 0}, 10));
  GameObject* obstacle = scene->CreateObject("Rock");
  obstacle->tag = "Obstacle";
  auto* rock = obstacle->AddComponent<CircleCollider2D>();
  rock->SetTrigger(true);
  obstacle->transform().SetPosition({60, 60, 0});  // far from everyone: only the call below counts

  Collider2D* touched = nullptr;
  switch (c.touch) {
    case ContactCase::Obstacle: touched = rock; break;
    case ContactCase::OwnTrail: touched = toucher->TrailEdges(); break;
    case ContactCase::OwnTrailInactive:
      touched = toucher->TrailEdges();
      touched->gameObject().GetComponent<TrailCollider>()->IsActive = false;
      break;
    case ContactCase::OthersTrail: touched = other->TrailEdges(); break;
    case ContactCase::OthersTrailWhileDead:
      toucher->_isDead = true;
      touched = other->TrailEdges();
      break;
  }
  ASSERT_NE(toucher->playerEmoji.get(), nullptr);
  toucher->OnTriggerEnter2D(*touched);
  EXPECT_EQ(toucher->_isBurning, c.toucherBurns);
  EXPECT_EQ(other->_isBurning, c.otherBurns);
  if (c.otherBurns) {
    EXPECT_EQ(other->_killer.get(), toucher);
  }
  if (c.toucherBurns) {
    EXPECT_EQ(toucher->_killer.get(), toucher);
  }
  EXPECT_EQ(toucher->playerEmoji->activeSelf(), c.emojiShown);
}

INSTANTIATE_TEST_SUITE_P(Contacts, ContactTest, ::testing::ValuesIn(kContactCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(BurnTest, OwnTrailLagsBehindTheHeadButATurnBackAcrossItBurns) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Steer({1, 0});
  StepSeconds(2.0f);
  ASSERT_FALSE(human->_inZone);
  ASSERT_GT(human->TrailEdges()->pointCount(), 20);
  EXPECT_EQ(MatchStats::burns, 0) << "driving on never meets the newest trail";

  // Up, back and down across the way out.
  Steer({0, 1});
  StepSeconds(0.3f);
  Steer({-1, 0});
  StepSeconds(0.4f);
  Steer({0, -1});
  for (int i = 0; i < 120 && !human->_isBurning; ++i) Step(1);
  EXPECT_TRUE(human->_isBurning);
  EXPECT_EQ(human->_killer.get(), human);
}
}  // namespace
