// The physics seen from the game: components on scene objects, stepped frame by frame with
// the game's frame times, hearing trigger calls and making queries.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"

namespace {

// Writes "<own object> enter|exit <other object>" for every trigger call it hears.
class Recorder : public Component {
public:
  explicit Recorder(std::vector<std::string>& log) : _log(log) {}
  void OnTriggerEnter2D(Collider2D& other) override { _log.push_back(gameObject().name + " enter " + other.gameObject().name); }
  void OnTriggerExit2D(Collider2D& other) override { _log.push_back(gameObject().name + " exit " + other.gameObject().name); }

private:
  std::vector<std::string>& _log;
};

std::vector<Vec2> Square(Vec2 min, float size) {
  return {min, min + Vec2(size, 0), min + Vec2(size, size), min + Vec2(0, size)};
}

class PhysicsScene : public ::testing::Test {
protected:
  GameObject* Participant(Vec2 at) {
    GameObject* o = scene.CreateObject("P");
    o->transform().localPosition = {at.x, at.y, 0};
    body = o->AddComponent<Rigidbody2D>();
    o->AddComponent<CircleCollider2D>()->SetRadius(0.6f);
    o->AddComponent<Recorder>(log);
    return o;
  }
  template <class C> C* Trigger(const std::string& name, const std::string& tag, int layer = 0) {
    GameObject* o = scene.CreateObject(name);
    o->tag = tag;
    o->layer = layer;
    C* c = o->AddComponent<C>();
    c->SetTrigger(true);
    o->AddComponent<Recorder>(log);
    return c;
  }
  PolygonCollider2D* Territory(const std::string& name, const std::vector<Vec2>& outline) {
    auto* c = Trigger<PolygonCollider2D>(name, "Zone", 13);
    c->SetPoints(outline);
    return c;
  }
  std::vector<std::string> TakeLog() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }

  Scene scene;
  std::vector<std::string> log;
  Rigidbody2D* body = nullptr;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(PhysicsScene, BothObjectsHearEnterAndExitOfEachKind) {
  Territory("Zone", Square({0, -5}, 10));
  auto* trail = Trigger<EdgeCollider2D>("Trail", "TrailCollider", 13);
  trail->SetPoints(std::vector<Vec2>{{15, -5}, {15, 5}});
  trail->SetEdgeRadius(0.5f);
  Trigger<BoxCollider2D>("Rock", "Obstacle")->transform().localPosition = {20, 0, 0};
  Trigger<CircleCollider2D>("Coin", "CollectAble")->transform().localPosition = {25, 0, 0};
  GameObject* p = Participant({-3, 0});

  body->velocity = {15, 0};
  for (int frame = 0; frame < 150; ++frame) scene.Step(1.0f / 60);
  // The collider made first is told first.
  EXPECT_EQ(TakeLog(), (Log{"Zone enter P", "P enter Zone", "Zone exit P", "P exit Zone",  //
                            "Trail enter P", "P enter Trail", "Trail exit P", "P exit Trail",  //
                            "Rock enter P", "P enter Rock", "Rock exit P", "P exit Rock",      //
                            "Coin enter P", "P enter Coin", "Coin exit P", "P exit Coin"}));
  EXPECT_NEAR(p->transform().position().x, -3 + 15 * 2.5f, 1e-3f);
}

// A collider that stops being live ends its contacts at once with an exit: the other side
// hears it, and so does its own object while that stays live (only the collider disabled).
// Enabled again, it is entered again at the next step.
TEST_F(PhysicsScene, EndingAColliderEndsItsContactsWithAnExit) {
  struct Case {
    const char* how;
    void (*end)(Scene&, PolygonCollider2D&);
    bool comesBack;
    Log heard;
  };
  const Case cases[] = {
      {"disable", [](Scene&, PolygonCollider2D& c) { c.SetEnabled(false); }, true, {"Zone exit P", "P exit Zone"}},
      {"deactivate", [](Scene&, PolygonCollider2D& c) { c.gameObject().SetActive(false); }, true, {"P exit Zone"}},
      {"destroy", [](Scene& s, PolygonCollider2D& c) { s.Destroy(&c.gameObject()); }, false, {"P exit Zone"}},
  };
  for (const Case& k : cases) {
    Scene fresh;  // the fixture's scene stays unused here
    log.clear();
    GameObject* zoneObject = fresh.CreateObject("Zone");
    auto* zone = zoneObject->AddComponent<PolygonCollider2D>();
    zone->SetTrigger(true);
    zone->SetPoints(Square({-5, -5}, 10));
    zoneObject->AddComponent<Recorder>(log);
    GameObject* p = fresh.CreateObject("P");
    p->AddComponent<Rigidbody2D>();
    p->AddComponent<CircleCollider2D>();
    p->AddComponent<Recorder>(log);
    fresh.Step(0.02f);
    ASSERT_EQ(TakeLog(), (Log{"Zone enter P", "P enter Zone"})) << k.how;

    k.end(fresh, *zone);
    if (std::string(k.how) == "destroy") {
      EXPECT_TRUE(log.empty()) << "destroyed at the end of the frame";
      fresh.Step(0.02f);
    }
    EXPECT_EQ(TakeLog(), k.heard) << k.how;
    fresh.Step(0.02f);
    EXPECT_TRUE(TakeLog().empty()) << k.how;
    if (!k.comesBack) continue;
    zone->SetEnabled(true);
    zoneObject->SetActive(true);
    fresh.Step(0.02f);
    EXPECT_EQ(TakeLog(), (Log{"Zone enter P", "P enter Zone"})) << k.how;
  }
}

// A dying territory is destroyed with its collider child; a participant inside hears the exit
// and can still look up the territory from the collider it is handed.
TEST_F(PhysicsScene, ParticipantHearsTheExitOfADestroyedTerritoryWithItsParentIntact) {
  struct ZoneLookup : Component {
    std::string* parentName;
    explicit ZoneLookup(std::string* out) : parentName(out) {}
    void OnTriggerExit2D(Collider2D& other) override {
      Transform* parent = other.transform().parent();
      *parentName = parent ? parent->gameObject().name : "none";
    }
  };
  GameObject* zone = scene.CreateObject("Zone_7");
  GameObject* child = scene.CreateObject("Zone2DCollider", &zone->transform());
  child->tag = "Zone";
  auto* poly = child->AddComponent<PolygonCollider2D>();
  poly->SetTrigger(true);
  poly->SetPoints(Square({-5, -5}, 10));
  GameObject* p = Participant({0, 0});
  std::string parentName;
  p->AddComponent<ZoneLookup>(&parentName);
  scene.Step(0.02f);
  ASSERT_EQ(TakeLog(), (Log{"P enter Zone2DCollider"}));
  scene.Destroy(zone);
  scene.Step(0.02f);
  EXPECT_EQ(TakeLog(), (Log{"P exit Zone2DCollider"}));
  EXPECT_EQ(parentName, "Zone_7");
}

// Coins are collected by territory: the territory's points replaced by a capture reach a coin
// that lies still, and both hear it on the next step.
TEST_F(PhysicsScene, TerritoryGrowingOverACoinIsAContact) {
  PolygonCollider2D* zone = Territory("Zone", Square({0, 0}, 4));
  Trigger<CircleCollider2D>("Coin", "CollectAble")->transform().localPosition = {7, 2, 0};
  Territory("Other", Square({2, 2}, 4));  // another territory overlapping: nobody hears that
  scene.Step(1.0f / 30);
  EXPECT_TRUE(TakeLog().empty());
  zone->SetPoints(Square({0, 0}, 9));
  scene.Step(1.0f / 30);
  EXPECT_EQ(TakeLog(), (Log{"Zone enter Coin", "Coin enter Zone"}));
}

// A disabled collider's contact whose enter was still to come in the same step is dropped
// without any call: nobody hears an exit of a contact they never entered.
TEST_F(PhysicsScene, DisablingDuringTheCallsDropsAnEnterNotYetTold) {
  struct Disabler : Component {
    Collider2D* victim;
    explicit Disabler(Collider2D* v) : victim(v) {}
    void OnTriggerEnter2D(Collider2D&) override { victim->SetEnabled(false); }
  };
  GameObject* p = Participant({0, 0});
  Territory("A", Square({-1, -1}, 2));  // made first: told first
  auto* b = Territory("B", Square({-2, -2}, 4));
  scene.FindWithTag("Zone")->AddComponent<Disabler>(b);
  scene.Step(0.02f);
  EXPECT_EQ(TakeLog(), (Log{"P enter A", "A enter P"}));  // P was made first here
  scene.Step(0.02f);
  EXPECT_TRUE(TakeLog().empty());
  (void)p;
}

// Time scale 0 (the tutorial's pauses) freezes the physics; it resumes where it was.
TEST_F(PhysicsScene, FrozenTimeStepsNothing) {
  Territory("Zone", Square({1, -5}, 10));
  GameObject* p = Participant({0, 0});
  body->velocity = {30, 0};
  Time::timeScale = 0;
  for (int i = 0; i < 10; ++i) scene.Step(0.04f);
  EXPECT_EQ(p->transform().position().x, 0);
  EXPECT_TRUE(TakeLog().empty());
  Time::timeScale = 1;
  scene.Step(0.04f);
  EXPECT_NEAR(p->transform().position().x, 1.2f, 1e-5f);
  EXPECT_EQ(TakeLog(), (Log{"Zone enter P", "P enter Zone"}));
}

// The border ring on the arena object keeps a participant driving outwards at 60 units/s with
// 0.04 s frames on the ground, through its transform; after death it glides to a stop.
TEST_F(PhysicsScene, RingKeepsTheParticipantOnTheGroundAndDragStopsTheWreck) {
  GameObject* arena = scene.CreateObject("Playground");
  arena->tag = "DeathCollider";
  auto* ring = arena->AddComponent<PolygonCollider2D>();
  ring->SetPath(0, std::vector<Vec2>{{-140, -140}, {-140, 140}, {140, 140}, {140, -140}});
  std::vector<Vec2> border;
  for (int i = 0; i < 800; ++i) {
    const float a = 2 * 3.14159265f * float(i) / 800;
    border.push_back(121.0f * Vec2(std::cos(a), std::sin(a)));
  }
  ring->SetPath(1, border);
  ASSERT_EQ(ring->pathCount(), 2);
  GameObject* p = Participant({100, 0});
  for (int frame = 0; frame < 100; ++frame) {
    body->velocity = 60.0f * Vec2(std::cos(0.3f), std::sin(0.3f));
    scene.Step(0.04f);
    const Vec3 at = p->transform().position();
    ASSERT_LT(std::hypot(at.x, at.y), 121.0f - 0.599f) << "frame " << frame;
  }
  body->velocity = {-8, 0};
  body->drag = 1;
  for (int frame = 0; frame < 250; ++frame) scene.Step(0.04f);
  EXPECT_LT(glm::length(body->velocity), 0.01f);
  EXPECT_TRUE(TakeLog().empty()) << "a solid ring is not a trigger";
}

TEST_F(PhysicsScene, QueriesSeeLayersAndPointsAtOnce) {
  PolygonCollider2D* zone = Territory("Zone", Square({0, 0}, 10));
  auto* trail = Trigger<EdgeCollider2D>("Trail", "TrailCollider", 13);
  trail->SetEdgeRadius(0.5f);
  scene.Step(0.02f);

  // The cut: move the victim to layer 31, query that layer alone, move it back.
  EXPECT_FALSE(Physics2D::Linecast({5, 5}, {6, 6}, 1u << 31));
  zone->gameObject().layer = 31;
  RaycastHit2D hit = Physics2D::Linecast({5, 5}, {6, 6}, 1u << 31);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, zone);
  EXPECT_EQ(hit.point, Vec2(5, 5));
  hit = Physics2D::Linecast({-4, 5}, {6, 5}, 1u << 31);
  EXPECT_EQ(hit.point, Vec2(0, 5));
  EXPECT_FLOAT_EQ(hit.distance, 4);
  zone->gameObject().layer = 13;

  // Points set this frame are seen by the next query.
  trail->SetPoints(std::vector<Vec2>{{20, -5}, {20, 5}});
  auto hits = Physics2D::RaycastAll({5, 0}, {1, 0}, 30);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, zone);
  EXPECT_EQ(hits[1].collider->gameObject().tag, "TrailCollider");
  EXPECT_FLOAT_EQ(hits[1].distance, 14.5f);
  EXPECT_EQ(Physics2D::RaycastAll({5, 0}, {1, 0}, 14).size(), 1u);

  zone->SetPoints(Square({0, 0}, 3));
  EXPECT_FALSE(zone->OverlapPoint({5, 5}));
  EXPECT_TRUE(zone->OverlapPoint({2, 2}));
  EXPECT_EQ(Physics2D::OverlapPoint({2, 2}), zone);
  const auto touching = Physics2D::OverlapCircleAll({3.5f, 0}, 3);
  EXPECT_EQ(touching, (std::vector<Collider2D*>{zone}));
  EXPECT_EQ(Physics2D::OverlapCircleAll({17, 0}, 3).size(), 1u);
  EXPECT_TRUE(Physics2D::OverlapCircleAll({17, 0}, 3, 1u << 5).empty());
}
