// The bot driver in a bare scene: what its rays make it hunt, how it follows the path
// service's routes, gives up a target after 3 s and falls back to straight lines when a route
// request fails.
#include <algorithm>
#include <string>

#include "DriverFixture.h"

namespace {
using DriverTest = DriverFixture;

constexpr float kEps = 1e-3f;

struct TrailSpec {
  int owner;
  std::vector<Vec2> points;
};

struct HuntCase {
  std::string name;
  std::vector<TrailSpec> trails;
  bool hunts;
  Vec2 target;   // where the hunt aims, when it hunts
  size_t requests;  // path requests of the frame: one per sighting, else the route's own one
};

// The bot stands at the origin heading +y: its forward ray reaches (0, 10), its side rays
// (±10.6, 10.6). Trails have an edge radius of 0.5, so a hit lies 0.5 before the line.
const std::vector<Vec2> kHumanAhead{{-2, 6}, {2, 6}};
const std::vector<Vec2> kCloseAhead{{-1, 3}, {1, 3}};
const std::vector<Vec2> kRightWall{{6, -4}, {6, 14}};
const std::vector<Vec2> kLeftWall{{-6, -4}, {-6, 14}};

const HuntCase kHuntCases[] = {
    {"HumanTrailAhead", {{1, kHumanAhead}}, true, {0, 5.5f}, 1},
    {"OwnTrailAheadHidesTheHumans", {{2, kCloseAhead}, {1, kHumanAhead}}, false, {}, 1},
    {"OtherBotsTrailAheadHidesTheHumans", {{3, kCloseAhead}, {1, kHumanAhead}}, false, {}, 1},
    {"BotTrailAheadButHumanOnTheRightRay", {{3, kCloseAhead}, {1, kRightWall}}, true, {5.5f, 5.5f}, 1},
    {"HumanOnBothSideRaysTheLeftOneWins", {{1, kRightWall}, {1, kLeftWall}}, true, {-5.5f, 5.5f}, 2},
    {"BotTrailOnASideRay", {{3, kRightWall}}, false, {}, 1},
    {"HumanTrailOutOfReach", {{1, {{-2, 11}, {2, 11}}}}, false, {}, 1},
};

void PrintTo(const HuntCase& c, std::ostream* os) { *os << c.name; }

class HuntTest : public DriverFixture, public ::testing::WithParamInterface<HuntCase> {};

TEST_P(HuntTest, FirstFrameSightings) {
  const HuntCase& c = GetParam();
  SizeGrid();
  const Vec2 home(-25, -25);  // the route lies far from the trails
  IA* ia = AddBot({0, 0}, 0, &home);
  for (const TrailSpec& t : c.trails) AddTrail(t.owner, t.points);
  Step();

  EXPECT_EQ(ia->_hunting, c.hunts);
  ASSERT_EQ(ia->_waypoints.size(), 6u) << "a hunt replaces the current waypoint only";
  if (c.hunts) {
    EXPECT_NEAR(ia->_waypoints[0].x, c.target.x, kEps);
    EXPECT_NEAR(ia->_waypoints[0].y, c.target.y, kEps);
    EXPECT_EQ(ia->_waypoints[0].z, 0.0f);
  } else {
    EXPECT_LT(ia->_waypoints[0].y, -20.0f) << "the waypoint is still the route's, on the home square";
  }
  EXPECT_TRUE(ia->_computingPath);
  EXPECT_EQ(paths->pendingCount(), c.requests);
}

INSTANTIATE_TEST_SUITE_P(Rays, HuntTest, ::testing::ValuesIn(kHuntCases),
                         [](const ::testing::TestParamInfo<HuntCase>& info) { return info.param.name; });

TEST_F(DriverTest, AHuntingBotIgnoresEveryRayUntilTheHuntEnds) {
  SizeGrid();
  const Vec2 home(-25, -25);
  IA* ia = AddBot({0, 0}, 0, &home);
  AddTrail(kHuman, kHumanAhead);
  Step();
  ASSERT_TRUE(ia->_hunting);
  const Vec3 hunted = ia->_waypoints[0];

  // Closer human trails on both sides, and the first one still ahead.
  AddTrail(kHuman, {{3, -4}, {3, 14}});
  AddTrail(kHuman, {{-3, -4}, {-3, 14}});
  Step(10);
  EXPECT_TRUE(ia->_hunting);
  EXPECT_EQ(ia->_waypoints[0], hunted);
  EXPECT_EQ(paths->pendingCount(), 0u) << "no new route request while hunting";
}

TEST_F(DriverTest, AfterReachingTheHuntedPointTheBotGoesOnWithItsRoute) {
  SizeGrid();
  const Vec2 home(-25, -25);
  IA* ia = AddBot({0, 0}, 0, &home);
  GameObject* trail = AddTrail(kHuman, kHumanAhead);
  Step();
  ASSERT_TRUE(ia->_hunting);
  const std::vector<Vec3> rest(ia->_waypoints.begin() + 1, ia->_waypoints.end());

  trail->SetActive(false);  // burnt away
  ia->transform().SetPosition({0, 5.5f, 0});
  Step();
  EXPECT_FALSE(ia->_hunting);
  EXPECT_EQ(ia->_waypoints, rest);
  EXPECT_TRUE(ia->_waypointsPath.empty());

  Step();
  EXPECT_EQ(ia->GetCurrentDestination(), rest[0]) << "heads for the next waypoint while its route is computed";
  EXPECT_EQ(paths->pendingCount(), 1u);
}

TEST_F(DriverTest, FollowsTheCornersOfARouteAroundAnObstacle) {
  const Vec2 home(20, 0);  // every outline point lies beyond the wall
  AddObstacle({10, 0}, {2, 16});
  SizeGrid();
  IA* ia = AddBot({0, 0}, 0, &home);
  Step(3);  // request, answer, first corner (the start) dropped

  ASSERT_FALSE(ia->_computingPath);
  ASSERT_FALSE(ia->_waypointsPath.empty());
  const Vec3 target = ia->GetCurrentDestination();
  EXPECT_EQ(target, ia->_waypointsPath[0]);
  EXPECT_NE(target, ia->_waypoints[0]);
  EXPECT_LT(glm::distance(ia->_waypointsPath.back(), ia->_waypoints[0]), kEps) << "the route ends at the waypoint";

  std::vector<Vec3> route{ia->transform().position()};
  route.insert(route.end(), ia->_waypointsPath.begin(), ia->_waypointsPath.end());
  for (size_t i = 0; i + 1 < route.size(); ++i)
    for (int k = 0; k <= 50; ++k) {
      const Vec3 p = route[i] + (route[i + 1] - route[i]) * (float(k) / 50);
      EXPECT_FALSE(p.x > 9 && p.x < 11 && p.y > -8 && p.y < 8) << "corner run " << i << " crosses the wall";
    }
}

// A corner within 2 units is passed: the bot then heads for the next one.
TEST_F(DriverTest, ACornerIsPassedWithinTwoUnits) {
  const Vec2 home(20, 0);
  AddObstacle({10, 0}, {2, 16});
  SizeGrid();
  IA* ia = AddBot({0, 0}, 0, &home);
  Step(3);
  ASSERT_GE(ia->_waypointsPath.size(), 2u);
  const Vec3 corner = ia->_waypointsPath[0];
  const Vec3 back = glm::normalize(ia->transform().position() - corner);  // the side it comes from
  for (const float d : {2.1f, 1.9f}) {
    ia->transform().SetPosition(corner + back * d);
    Step(1);
    const bool passed = ia->_waypointsPath.empty() || ia->_waypointsPath[0] != corner;
    EXPECT_EQ(passed, d < 2) << d << " units from the corner";
  }
}

// The bot stands still with its waypoint far away: the target never changes on its own.
TEST_F(DriverTest, ATargetUnchangedForThreeSecondsOfGameTimeIsGivenUp) {
  SizeGrid();
  const Vec2 home(20, 0);
  IA* ia = AddBot({0, 0}, 0, &home);
  Step(3);
  const std::vector<Vec3> first = ia->_waypoints;
  const double since = ia->lastTimeStartMove;
  ASSERT_GT(glm::distance(ia->GetCurrentDestination(), Vec3(0)), IA::kReachDistance);

  Time::timeScale = 0;  // game time stands: no timeout however many frames pass
  Step(600);
  EXPECT_EQ(ia->_waypoints, first);
  Time::timeScale = 1;

  double elapsed = -1;
  for (int i = 0; i < 400 && elapsed < 0; ++i) {
    Step();
    if (ia->_waypoints != first) elapsed = Time::time - since;
  }
  EXPECT_GE(elapsed, 3.0);
  EXPECT_LE(elapsed, 3.0 + kDt + 1e-4);
  EXPECT_DOUBLE_EQ(ia->lastTimeStartMove, Time::time);
  EXPECT_EQ(ia->_waypoints.size(), 6u);
}

TEST_F(DriverTest, AFailedRouteRequestStopsRequestsUntilAHuntGetsARoute) {
  // No grid yet: every request fails.
  const Vec2 home(20, 0);
  IA* ia = AddBot({0, 0}, 0, &home);
  Step();
  ASSERT_EQ(paths->pendingCount(), 1u);
  for (int i = 0; i < 60; ++i) {
    Step();
    ASSERT_EQ(paths->pendingCount(), 0u) << "frame " << i;
    ASSERT_TRUE(ia->_waypointsPath.empty());
    ASSERT_EQ(ia->GetCurrentDestination(), ia->_waypoints[0]) << "straight at the waypoint";
  }
  EXPECT_TRUE(ia->_computingPath);

  // A hunt asks again, and this time the grid answers.
  SizeGrid();
  GameObject* trail = AddTrail(kHuman, kHumanAhead);
  Step();
  ASSERT_TRUE(ia->_hunting);
  EXPECT_EQ(paths->pendingCount(), 1u);
  Step();
  EXPECT_FALSE(ia->_computingPath);
  ASSERT_FALSE(ia->_waypointsPath.empty());
  EXPECT_NEAR(ia->_waypointsPath.back().y, 5.5f, 0.5f);

  // With the hunt over, the route's own requests are back.
  trail->SetActive(false);
  ia->transform().SetPosition({0, 5.5f, 0});
  Step(2);
  EXPECT_FALSE(ia->_hunting);
  EXPECT_EQ(paths->pendingCount(), 1u);
}

TEST_F(DriverTest, OnlyBotsAreDriven) {
  const Vec2 home(20, 0);
  IA* ia = AddBot({0, 0}, 0, &home);
  ia->gameObject().GetComponent<Player>()->IsIA = false;
  AddTrail(kHuman, kHumanAhead);
  Step(5);
  EXPECT_TRUE(ia->_waypoints.empty());
  EXPECT_FALSE(ia->_hunting);
  EXPECT_EQ(paths->pendingCount(), 0u);
}
}  // namespace
