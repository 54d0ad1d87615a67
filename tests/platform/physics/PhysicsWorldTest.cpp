// PhysicsWorld tests: contacts and their events, bodies against solids, and the queries, on
// the plain core without a scene.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace {

std::vector<Vec2> CirclePoints(Vec2 c, float r, int n) {
  std::vector<Vec2> pts;
  for (int i = 0; i < n; ++i) {
    const float a = 2 * 3.14159265f * float(i) / float(n);
    pts.push_back(c + r * Vec2(std::cos(a), std::sin(a)));
  }
  return pts;
}

struct World {
  PhysicsWorld w;
  uint32_t serial = 0;

  int Polygon(const std::vector<Vec2>& pts, bool trigger = true) {
    const int id = w.CreateCollider(++serial);
    const int sizes[] = {int(pts.size())};
    w.SetPolygon(id, pts, sizes);
    w.SetTrigger(id, trigger);
    return id;
  }
  int Chain(const std::vector<Vec2>& pts, float radius, bool trigger = true) {
    const int id = w.CreateCollider(++serial);
    w.SetChain(id, pts, radius);
    w.SetTrigger(id, trigger);
    return id;
  }
  int Circle(Vec2 c, float r, bool trigger = true) {
    const int id = w.CreateCollider(++serial);
    w.SetCircle(id, c, r);
    w.SetTrigger(id, trigger);
    return id;
  }
  // A participant: a body with a solid circle of radius 0.6.
  int Participant(Vec2 at, int* collider = nullptr) {
    const int body = w.CreateBody();
    w.body(body).position = at;
    const int c = Circle({0, 0}, 0.6f, false);
    w.Attach(c, body);
    if (collider) *collider = c;
    return body;
  }
  // The arena's border: a rectangle with the arena outline as a hole, solid.
  int Ring(float radius) {
    std::vector<Vec2> pts{{-radius - 20, -radius - 20}, {-radius - 20, radius + 20}, {radius + 20, radius + 20},
                          {radius + 20, -radius - 20}};
    const auto inner = CirclePoints({0, 0}, radius + 1, int(radius * 6.67f));
    pts.insert(pts.end(), inner.begin(), inner.end());
    const int id = w.CreateCollider(++serial);
    const int sizes[] = {4, int(inner.size())};
    w.SetPolygon(id, pts, sizes);
    return id;
  }
  std::vector<ContactEvent> Step(float dt = 1.0f / 60) {
    w.Step(dt);
    return {w.events().begin(), w.events().end()};
  }
};

std::vector<Vec2> Square(Vec2 min, float size) {
  return {min, min + Vec2(size, 0), min + Vec2(size, size), min + Vec2(0, size)};
}

}  // namespace

TEST(PhysicsWorldContacts, BodyEntersAndLeavesTriggersOnce) {
  World t;
  const int zone = t.Polygon(Square({0, -5}, 10));
  const int trail = t.Chain({{20, -5}, {20, 5}}, 0.5f);
  int me;
  const int body = t.Participant({-2, 0}, &me);
  t.w.body(body).velocity = {15, 0};

  std::vector<std::pair<int, bool>> seen;  // (other, begin) in step order
  for (int i = 0; i < 120; ++i)
    for (const ContactEvent& e : t.Step()) seen.push_back({e.a == me ? e.b : e.a, e.begin});
  // The circle (radius 0.6) touches the square from x = -0.6 and leaves it past x = 10.6; it
  // reaches the trail (radius 0.5) at x = 18.9 and leaves it past 21.1.
  const std::vector<std::pair<int, bool>> expected{{zone, true}, {zone, false}, {trail, true}, {trail, false}};
  EXPECT_EQ(seen, expected);
}

TEST(PhysicsWorldContacts, EventsOfOneStepAreExitsThenEntersInCreationOrder) {
  World t;
  // Three overlapping zones left of x = 0 and three right of it; one jump crosses the line.
  const int left[] = {t.Polygon(Square({-3, -1}, 2)), t.Polygon(Square({-2.5f, -1}, 2)), t.Polygon(Square({-2.8f, -1}, 2))};
  const int right[] = {t.Polygon(Square({1.2f, -1}, 2)), t.Polygon(Square({1.0f, -1}, 2)), t.Polygon(Square({1.5f, -1}, 2))};
  int me;
  const int body = t.Participant({-2, 0}, &me);
  auto first = t.Step();
  ASSERT_EQ(first.size(), 3u);
  t.w.body(body).position = {2.2f, 0};  // a teleport
  const auto events = t.Step();
  ASSERT_EQ(events.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(events[size_t(i)].begin);
    EXPECT_EQ(events[size_t(i)].a, left[i]);
    EXPECT_TRUE(events[size_t(i) + 3].begin);
    EXPECT_EQ(events[size_t(i) + 3].a, right[i]);
    EXPECT_EQ(events[size_t(i) + 3].b, me);
  }
}

// Static outlines never meet one another; a territory growing over a static coin does.
TEST(PhysicsWorldContacts, StaticOutlinesMeetOnlyCompactShapes) {
  World t;
  const int zone = t.Polygon(Square({0, 0}, 4));
  t.Polygon(Square({1, 1}, 4));                  // another territory, overlapping
  t.Chain({{-1, 2}, {6, 2}}, 0.5f);              // a trail across both
  const int coin = t.Circle({8, 2}, 0.5f, true);  // outside for now
  EXPECT_TRUE(t.Step().empty());
  EXPECT_EQ(t.w.contactCount(), 0u);

  const int sizes[] = {4};
  const auto grown = Square({0, 0}, 9);
  t.w.SetPolygon(zone, grown, sizes);
  const auto events = t.Step();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0].begin);
  EXPECT_EQ(events[0].a, zone);
  EXPECT_EQ(events[0].b, coin);
  EXPECT_TRUE(t.Step().empty()) << "nothing changed, nothing to report";
}

TEST(PhysicsWorldContacts, DestroyingAColliderHandsBackItsContacts) {
  World t;
  const int zone = t.Polygon(Square({-5, -5}, 10));
  const int trail = t.Chain({{-3, 0}, {3, 0}}, 0.5f);
  int me;
  t.Participant({0, 0}, &me);
  ASSERT_EQ(t.Step().size(), 2u);
  std::vector<ContactEvent> ended;
  t.w.DestroyCollider(zone, &ended);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].a, zone);
  EXPECT_EQ(ended[0].b, me);
  EXPECT_FALSE(ended[0].begin);
  EXPECT_TRUE(t.w.HasContact(trail, me));
  EXPECT_TRUE(t.Step().empty()) << "the ended contact is not reported again";
}

TEST(PhysicsWorldBodies, DragDividesVelocityByOnePlusDragTimesDt) {
  World t;
  const int body = t.w.CreateBody();
  t.w.body(body).velocity = {10, 0};
  t.w.body(body).drag = 1;
  t.Step(0.5f);
  EXPECT_FLOAT_EQ(t.w.body(body).velocity.x, 10 / 1.5f);
  EXPECT_FLOAT_EQ(t.w.body(body).position.x, 10 / 1.5f * 0.5f);
  t.w.body(body).angularVelocity = 2;
  t.Step(0.25f);
  EXPECT_FLOAT_EQ(t.w.body(body).angle, 0.5f);
}

// 60 units/s at 0.04 s a frame moves 2.4 units a step, four times the circle's radius: the
// ring keeps the participant on the ground whatever its heading, and it slides along.
TEST(PhysicsWorldBodies, FastBodyNeverLeavesTheRing) {
  World t;
  t.Ring(120);
  const float inner = 121.0f * std::cos(3.14159265f / 800);  // the hole's edges are chords
  for (float heading : {0.0f, 0.7f, 1.9f, 3.3f, 5.5f}) {
    int me;
    const int body = t.Participant({0, 0}, &me);
    float farthest = 0;
    for (int i = 0; i < 200; ++i) {
      // Aim outwards and a little sideways, every frame, as a participant driving at the edge.
      const float a = heading + 0.3f * std::sin(float(i) * 0.1f);
      t.w.body(body).velocity = 60.0f * Vec2(std::cos(a), std::sin(a));
      t.Step(0.04f);
      farthest = std::max(farthest, glm::length(t.w.body(body).position));
    }
    EXPECT_LE(farthest, inner - 0.6f + 1e-3f) << "heading " << heading;
    EXPECT_GT(farthest, inner - 0.7f) << "it reached the wall";
    t.w.DestroyBody(body);
    t.w.DestroyCollider(me);
  }
}

TEST(PhysicsWorldBodies, ThinWallStopsAFastBodyAndItSlides) {
  World t;
  t.Chain({{5, -50}, {5, 50}}, 0, false);  // a solid wall without thickness
  const int body = t.Participant({0, 0});
  t.w.body(body).velocity = {200, 30};  // 8 units a step at 0.04 s
  t.Step(0.04f);
  const BodyState& s = t.w.body(body);
  EXPECT_NEAR(s.position.x, 5 - 0.6f, 2e-3f);
  EXPECT_NEAR(s.velocity.x, 0, 1e-4f);
  EXPECT_FLOAT_EQ(s.velocity.y, 30);
  EXPECT_GT(s.position.y, 1.19f) << "the move along the wall goes on";
}

TEST(PhysicsWorldBodies, KinematicPassesAndOverlapIsPushedOut) {
  World t;
  t.Polygon(Square({-1, -1}, 2), false);  // a solid block at the origin
  const int ghost = t.Participant({-5, 0});
  t.w.body(ghost).kinematic = true;
  t.w.body(ghost).velocity = {100, 0};
  t.Step(0.1f);
  EXPECT_FLOAT_EQ(t.w.body(ghost).position.x, 5);

  const int stuck = t.Participant({0.3f, 0.1f});  // centre inside the block
  t.w.body(stuck).velocity = {0, 0.001f};
  t.Step(0.1f);
  EXPECT_NEAR(t.w.body(stuck).position.x, 1.6f, 2e-3f);
}

TEST(PhysicsWorldQueries, LinecastStartsInsideOrAtFirstCrossing) {
  World t;
  const int zone = t.Polygon(Square({0, 0}, 10));
  t.w.SetLayer(zone, 31);
  const int other = t.Polygon(Square({20, 0}, 10));
  struct Case {
    Vec2 a, b;
    uint32_t mask;
    int collider;  // -1: no hit
    Vec2 point;
  };
  const Case cases[] = {
      {{5, 5}, {6, 6}, 1u << 31, zone, {5, 5}},       // starts inside: hit at the start
      {{-5, 5}, {5, 5}, 1u << 31, zone, {0, 5}},      // first crossing
      {{-5, 5}, {-1, 5}, 1u << 31, -1, {}},           // short of it
      {{15, 5}, {25, 5}, 1u << 31, -1, {}},           // the other zone is not on layer 31
      {{15, 5}, {25, 5}, PhysicsWorld::InLayers{t.w, 1}.mask, other, {20, 5}},
      {{30, 5}, {-5, 5}, 0xFFFFFFFFu, other, {30, 5}},  // on the edge counts as inside
  };
  for (const Case& c : cases) {
    RayHit hit;
    const bool got = t.w.Linecast(c.a, c.b, PhysicsWorld::InLayers{t.w, c.mask}, hit);
    ASSERT_EQ(got, c.collider >= 0) << c.a.x << "," << c.a.y;
    if (!got) continue;
    EXPECT_EQ(hit.collider, c.collider);
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f);
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f);
    EXPECT_NEAR(hit.distance, glm::length(c.point - c.a), 1e-4f);
  }
}

TEST(PhysicsWorldQueries, RaycastAllOverlapAndPoint) {
  World t;
  const int home = t.Polygon(Square({-5, -5}, 10));
  const int trail = t.Chain({{8, -5}, {8, 5}}, 0.5f);
  const int obstacle = t.Circle({14, 0}, 1);
  int me;
  t.Participant({0, 0}, &me);
  t.Step();
  std::vector<RayHit> hits;
  t.w.RaycastAll({0, 0}, {1, 0}, 20, [](int) { return true; }, hits);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].collider, home) << "inside both at the origin: creation order";
  EXPECT_EQ(hits[1].collider, me);
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[2].collider, trail);
  EXPECT_NEAR(hits[2].distance, 7.5f, 1e-4f);
  EXPECT_EQ(hits[3].collider, obstacle);
  EXPECT_NEAR(hits[3].point.x, 13, 1e-4f);
  t.w.RaycastAll({0, 0}, {1, 0}, 12, [&](int id) { return id != me && id != home; }, hits);
  ASSERT_EQ(hits.size(), 1u);

  std::vector<int> ids;
  t.w.OverlapCircle({6.8f, 0}, 0.75f, [](int) { return true; }, ids);
  EXPECT_EQ(ids, (std::vector<int>{trail})) << "touches the trail's radius, not the square (1.8 away)";
  t.w.OverlapCircle({5.5f, 0}, 0.6f, [](int) { return true; }, ids);
  EXPECT_EQ(ids, (std::vector<int>{home})) << "the rim over the edge is enough";

  EXPECT_TRUE(t.w.OverlapPoint(home, {4.9f, 0}));
  EXPECT_FALSE(t.w.OverlapPoint(home, {5.1f, 0}));
}

// The contact set is kept incrementally (only colliders that moved or changed are re-tested):
// over a long random run it must always equal the set of allowed pairs whose shapes overlap,
// and every begin and end event must match a change of that set.
TEST(PhysicsWorldContacts, IncrementalContactsMatchBruteForceOverARandomRun) {
  std::mt19937 rng(17);
  std::uniform_real_distribution<float> u(-1, 1);
  World t;
  struct Info {
    bool trigger, compact, onBody;
  };
  std::vector<int> ids;
  std::vector<Info> info;
  auto note = [&](int id, Info i) {
    ids.push_back(id);
    info.push_back(i);
  };
  std::vector<int> zones, trails, bodies;
  for (int i = 0; i < 6; ++i) {
    zones.push_back(t.Polygon(CirclePoints({u(rng) * 25, u(rng) * 25}, 6, 40 + 30 * i)));
    note(zones.back(), {true, false, false});
  }
  for (int i = 0; i < 6; ++i) {
    trails.push_back(t.Chain({{0, 0}, {1, 1}}, 0.5f));
    note(trails.back(), {true, false, false});
  }
  for (int i = 0; i < 6; ++i) note(t.Circle({u(rng) * 25, u(rng) * 25}, 0.5f), {true, true, false});  // coins
  for (int i = 0; i < 8; ++i) {
    int c;
    bodies.push_back(t.Participant({u(rng) * 20, u(rng) * 20}, &c));
    note(c, {false, true, true});
  }
  std::set<std::pair<int, int>> expected;  // (lower id, higher id) in creation order = serial order here
  std::vector<float> heading(bodies.size());
  size_t total = 0;
  for (int step = 0; step < 400; ++step) {
    for (size_t i = 0; i < bodies.size(); ++i) {
      heading[i] += u(rng) * 0.3f;
      t.w.body(bodies[i]).velocity = 15.0f * Vec2(std::cos(heading[i]), std::sin(heading[i]));
      Vec2& p = t.w.body(bodies[i]).position;
      if (glm::length(p) > 35) heading[i] = std::atan2(-p.y, -p.x);
    }
    if (step % 2 == 0)  // trails slide along a wiggly course
      for (size_t i = 0; i < trails.size(); ++i) {
        std::vector<Vec2> pts;
        for (int k = 0; k < 60; ++k) {
          const float s = float(step + k) * 0.05f + float(i);
          pts.push_back({25 * std::sin(s * 0.7f + float(i)), 25 * std::cos(s * 0.45f)});
        }
        t.w.SetChain(trails[i], pts, 0.5f);
      }
    if (step % 37 == 0) {  // a territory is replaced by a capture
      const size_t z = size_t(step / 37) % zones.size();
      const auto outline = CirclePoints({u(rng) * 25, u(rng) * 25}, 4 + 6 * (u(rng) + 1), 300);
      const int sizes[] = {int(outline.size())};
      t.w.SetPolygon(zones[z], outline, sizes);
    }
    if (step == 200) t.w.SetTrigger(zones[0], false);  // a solid zone meets only triggers now
    const auto events = t.Step(1.0f / 30);

    std::set<std::pair<int, int>> now;
    for (size_t a = 0; a < ids.size(); ++a)
      for (size_t b = a + 1; b < ids.size(); ++b) {
        const bool trigger = t.w.isTrigger(ids[a]) || t.w.isTrigger(ids[b]);
        const bool someoneMoves = info[a].onBody || info[b].onBody || info[a].compact || info[b].compact;
        const bool sameBody = info[a].onBody && info[b].onBody && t.w.bodyOf(ids[a]) == t.w.bodyOf(ids[b]);
        if (!trigger || !someoneMoves || sameBody) continue;
        if (Shape::Overlap(t.w.shape(ids[a]), t.w.shape(ids[b]))) now.insert({ids[a], ids[b]});
      }
    for (const auto& [a, b] : now) ASSERT_TRUE(t.w.HasContact(a, b)) << "step " << step;
    ASSERT_EQ(t.w.contactCount(), now.size()) << "step " << step;
    for (const ContactEvent& e : events) {
      const std::pair<int, int> key{std::min(e.a, e.b), std::max(e.a, e.b)};
      EXPECT_EQ(e.begin, now.count(key) == 1 && expected.count(key) == 0) << "step " << step;
      EXPECT_EQ(!e.begin, now.count(key) == 0 && expected.count(key) == 1) << "step " << step;
    }
    size_t changes = 0;
    for (const auto& k : now) changes += expected.count(k) == 0;
    for (const auto& k : expected) changes += now.count(k) == 0;
    ASSERT_EQ(events.size(), changes) << "step " << step;
    total += events.size();
    expected = std::move(now);
  }
  EXPECT_GT(total, 300u) << "the run should make and break many contacts";
}
