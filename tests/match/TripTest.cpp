// A scripted human leaves home, loops and comes back: it captures; a loop through a bot's
// territory cuts it, and the bot keeps the piece it stands in.
#include <algorithm>
#include <cmath>

#include "MatchFixture.h"
#include "match/MatchStats.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/LineRenderer.h"

namespace {
using TripTest = MatchFixture;

// The rest of a loop whose first leg is under way: `out` more seconds along `first`, `side`
// seconds along `second`, then straight back towards the middle of home until there.
void FinishLoop(TripTest& t, Player* human, Vec2 first, Vec2 second, float out, float side) {
  t.Steer(first);
  t.StepSeconds(out);
  t.Steer(second);
  t.StepSeconds(side);
  const Vec2 home = human->PlayerZone()->Offset;
  for (int i = 0; i < 600 && !human->_inZone; ++i) {
    const Vec3 p = human->transform().position();
    t.Steer(glm::normalize(home - Vec2(p)));
    t.Step(1);
  }
}

// A quarter turn from `heading` towards the arena's centre, so a loop stays on the ground.
Vec2 TowardsCentre(Vec3 p, Vec2 heading) {
  const Vec2 left(-heading.y, heading.x);
  return glm::dot(left, -Vec2(p)) >= 0 ? left : -left;
}

TEST_F(TripTest, NeverSteeredHumanHeadsTowardsPlusX) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  const Vec3 before = human->transform().position();
  StepSeconds(0.5f);
  const Vec3 moved = human->transform().position() - before;
  EXPECT_GT(moved.x, 4.0f);
  EXPECT_NEAR(moved.y, 0.0f, 0.5f);
}

TEST_F(TripTest, TrailColliderLagsTwoPointsBehindTheLine) {
  Player* human = StartMatchAndLand();
  Steer({1, 0});
  for (int i = 0; i < 120 && human->_inZone; ++i) Step(1);
  ASSERT_FALSE(human->_inZone);
  bool sawShortLine = false;
  for (int i = 0; i < 40; ++i) {
    Step(1);
    const int line = human->TrailLine()->positionCount();
    const int edges = human->TrailEdges()->pointCount();
    if (line <= 3) {
      sawShortLine = true;
      EXPECT_EQ(edges, 0) << "a line of 1 to 3 points has no collider";
    } else {
      EXPECT_EQ(edges, line - 2);
    }
  }
  EXPECT_TRUE(sawShortLine);
}

TEST_F(TripTest, LoopHomeCapturesAndThroughABotCuts) {
  game->IASpeed = 0;  // bots stand still where they are put
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  const float startShare = human->_zonePercent;

  const Vec2 first(1, 0);  // a human never steered heads along +x
  const Vec2 second = TowardsCentre(human->transform().position(), first);
  FinishLoop(*this, human, first, second, 1.0f, 1.0f);
  ASSERT_TRUE(human->_inZone);
  EXPECT_EQ(MatchStats::captures, 1);
  EXPECT_GT(human->_zonePercent, startShare + 0.2f) << "about 11 x 11 units of a radius-100 arena";
  EXPECT_TRUE(human->_points.empty());
  EXPECT_EQ(human->TrailLine()->positionCount(), 0);

  // Second loop: once the first leg is under way, a bot territory appears ahead, its centre
  // 1.5 units off the leg on the far side from the loop: the leg crosses its cap.
  Steer(first);
  for (int i = 0; i < 300 && human->_inZone; ++i) Step(1);
  StepSeconds(0.2f);
  const Vec3 h = human->transform().position();
  Zone* bot = AddStillBot(Vec2(h) + first * 6.0f - second * 1.5f);
  Step(1);
  const float botArea = bot->GetMeshArea();
  FinishLoop(*this, human, first, second, 1.0f, 1.0f);
  ASSERT_TRUE(human->_inZone);
  EXPECT_EQ(MatchStats::cuts, 1);
  EXPECT_LT(bot->GetMeshArea(), botArea) << "the cut took the cap";
  EXPECT_GT(bot->GetMeshArea(), 0.25f * botArea) << "the bot keeps the piece it stands in";
  const Vec3 owner = bot->Owner->transform().position();
  EXPECT_TRUE(bot->IsPointInside(owner));
  const float leg = glm::dot(Vec2(h), second);
  for (const Vec2& p : bot->GetPoints()) EXPECT_LT(glm::dot(p, second), leg + 0.6f) << "nothing of the cap is left";
}

// Away from home: the exit point first, then a capture sample every 0.04 s (at 60 frames a
// second: every third frame), and a drawn point every 0.5 units of travel.
TEST_F(TripTest, TheTrailIsSampledFromTheExitPoint) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Steer({1, 0});
  Vec2 lastAtHome{0, 0};
  for (int i = 0; i < 300 && human->_inZone; ++i) {
    lastAtHome = Vec2(human->transform().position());
    Step(1);
  }
  ASSERT_FALSE(human->_inZone);
  ASSERT_EQ(human->_points.size(), 1u) << "only the exit point so far";
  EXPECT_NEAR(glm::length(human->_points[0] - lastAtHome), 0, 1e-4f);
  Step(60);
  ASSERT_FALSE(human->_inZone);
  EXPECT_EQ(human->_points.size(), 1u + 20u);
  const float travelled = 11.0f;  // one second at the human's speed
  EXPECT_NEAR(float(human->TrailLine()->positionCount()), travelled / 0.5f, 2.0f);
}

// The human turns at its own rate; a long frame turns no further than a 0.04 s one.
TEST_F(TripTest, TheHumanTurnsAtItsRateAndLongFramesAreCapped) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  game->PlayerRotationSpeed = 6;
  game->IARotationSpeed = 2;
  human->UpdateSpeed();
  struct Case {
    float dt;
    float blend;  // fraction of the way to the wanted heading
  };
  for (const Case c : {Case{1.0f / 60, 6.0f / 60}, Case{0.1f, 6 * 0.04f}}) {
    human->transform().SetRotation(RotationZ(0));  // heading +y
    Steer({1, 0});                                  // wanted: a quarter turn right
    const float before = human->transform().eulerZ();
    scene->Step(c.dt);
    const float half = glm::radians(45.0f), t = c.blend;
    const float expected = 2 * glm::degrees(std::atan(t * std::sin(half) / (1 - t + t * std::cos(half))));
    EXPECT_NEAR(before - human->transform().eulerZ(), expected, 0.05f) << "frame of " << c.dt << " s";
  }
}
}  // namespace
