// The lifecycle and frame order the game's managers rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/core/Clock.h"
#include "platform/scene/Scene.h"

namespace {
// Drives small scenes step by step and compares what happened with an exact expected sequence.
// Probe components and the two system probes append to this one log, so the order of entries shows
// how callbacks of different objects and systems interleave. The LifecycleTest fixture empties it
// before each test, and some tests empty it again to drop the entries of their own setup. The
// Transform and Time tests read state directly and leave the log alone.
std::vector<std::string> g_log;

// Logs each callback as "<id>.<callback>", so one comparison checks both which object was called
// and when.
class Probe : public Component {
public:
  explicit Probe(std::string id) : _id(std::move(id)) {}
  void Awake() override { g_log.push_back(_id + ".Awake"); }
  void OnEnable() override { g_log.push_back(_id + ".OnEnable"); }
  void Start() override { g_log.push_back(_id + ".Start"); }
  void Update() override { g_log.push_back(_id + ".Update"); }
  void LateUpdate() override { g_log.push_back(_id + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(_id + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(_id + ".OnDestroy"); }

private:
  std::string _id;
};

// The phase constant, not the order of creation, decides where a system steps within the frame.
struct TweenProbe : SceneSystem {
  static constexpr SystemPhase kPhase = SystemPhase::Tweens;
  using SceneSystem::SceneSystem;
  void Step(float) override { g_log.push_back("tweens"); }
};
struct PhysicsProbe : SceneSystem {
  static constexpr SystemPhase kPhase = SystemPhase::Physics;
  using SceneSystem::SceneSystem;
  void Step(float) override { g_log.push_back("physics"); }
};

class LifecycleTest : public ::testing::Test {
protected:
  // The log is global and outlives a test, so entries of the previous one must go first.
  void SetUp() override { g_log.clear(); }
};

TEST_F(LifecycleTest, SceneLoadAwakesEverythingBeforeAnyEnable) {
  Scene scene;
  // Load holds back OnEnable until the whole callback has run and everything in it is awake.
  // Outside Load, AddComponent on an active object runs Awake and OnEnable straight away.
  scene.Load([](Scene& s) {
    s.CreateObject("a")->AddComponent<Probe>("a");
    GameObject* b = s.CreateObject("b");
    b->AddComponent<Probe>("b");
    s.CreateObject("c", &b->transform())->AddComponent<Probe>("c");
  });
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "b.Awake", "c.Awake", "a.OnEnable", "b.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, FrameRunsStartUpdateLateInCreationOrderAroundSystems) {
  Scene scene;
  scene.System<TweenProbe>();
  scene.System<PhysicsProbe>();  // made second, but physics steps before update
  scene.CreateObject("a")->AddComponent<Probe>("a");
  scene.CreateObject("b")->AddComponent<Probe>("b");
  // Both probes were awakened and enabled as they were added; only the frame itself is of
  // interest.
  g_log.clear();
  scene.Step(0.1f);
  // Each stage finishes for all objects before the next begins: b.Start comes before a.Update.
  EXPECT_EQ(g_log, (std::vector<std::string>{"physics", "a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                             "b.LateUpdate", "tweens"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
  Scene scene;
  GameObject* o = scene.CreateObject("o");
  // The object must be inactive before the component is added, or Awake would run inside
  // AddComponent.
  o->SetActive(false);
  o->AddComponent<Probe>("p");
  EXPECT_TRUE(g_log.empty());
  scene.Step(0.1f);
  EXPECT_TRUE(g_log.empty());
  o->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  o->SetActive(false);
  EXPECT_EQ(g_log.back(), "p.OnDisable");
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeverUpdates) {
  Scene scene;
  GameObject* o = scene.CreateObject("o");
  // Within Load the component is switched off before the enabling pass, so OnEnable is skipped
  // too. Added outside Load, it would have been enabled before SetEnabled(false) ran.
  scene.Load([&](Scene&) { o->AddComponent<Probe>("p")->SetEnabled(false); });
  scene.Step(0.1f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsReadNoneAfterwards) {
  Scene scene;
  GameObject* parent = scene.CreateObject("parent");
  Probe* probe = parent->AddComponent<Probe>("p");
  GameObject* child = scene.CreateObject("child", &parent->transform());
  child->AddComponent<Probe>("c");
  Ref<GameObject> refParent = parent;
  Ref<Probe> refProbe = probe;
  Ref<GameObject> refChild = child;
  scene.Step(0.1f);
  g_log.clear();

  scene.Destroy(parent);
  EXPECT_TRUE(refParent) << "still there until the frame ends";
  // Removal happens in this step. The child was never passed to Destroy but goes with its parent,
  // and a Ref to an object or a component then reads as null.
  scene.Step(0.1f);
  EXPECT_FALSE(refParent);
  EXPECT_FALSE(refProbe);
  EXPECT_FALSE(refChild);
  EXPECT_EQ(refProbe.get(), nullptr);
  EXPECT_EQ(scene.objectCount(), 0u);
  // A pending object no longer updates; children go before their parent.
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  Scene scene;
  GameObject* o = scene.CreateObject("o");
  Probe* p = o->AddComponent<Probe>("p");
  scene.Destroy(p);
  // A component waiting for destruction is hidden from GetComponent at once, before any step has
  // run.
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
  scene.Step(0.1f);
  EXPECT_TRUE(o->IsAlive());
  EXPECT_TRUE(o->components().empty());
}

TEST_F(LifecycleTest, InstantiatedTemplateAwakesWholeTreeFirst) {
  Scene scene;
  // A Template builds a tree in the given scene and returns its root, which Instantiate then
  // places under the requested parent.
  Template car = [](Scene& s) {
    GameObject* root = s.CreateObject("car");
    root->AddComponent<Probe>("body");
    s.CreateObject("wheel", &root->transform())->AddComponent<Probe>("wheel");
    return root;
  };
  GameObject* parent = scene.CreateObject("arena");
  GameObject* made = scene.Instantiate(car, &parent->transform());
  EXPECT_EQ(made->transform().parent(), &parent->transform());
  // Instantiate wakes the tree as Load does: the wheel is awake before the body is enabled,
  // although the arena was already active.
  EXPECT_EQ(g_log, (std::vector<std::string>{"body.Awake", "wheel.Awake", "body.OnEnable", "wheel.OnEnable"}));
}

TEST_F(LifecycleTest, CreatedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    // The new object wakes inside this call, but its Start and Update wait for the next frame,
    // even though the current frame is still updating.
    void Update() override {
      if (!done) scene().CreateObject("late")->AddComponent<Probe>("late");
      done = true;
    }
    // Without this flag the second step would spawn another object and add its entries to the log.
    bool done = false;
  };
  Scene scene;
  scene.CreateObject("s")->AddComponent<Spawner>();
  scene.Step(0.1f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  scene.Step(0.1f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(TransformTest, ParentChainAndWorldPositionStays) {
  Scene scene;
  GameObject* arena = scene.CreateObject("arena");
  arena->transform().localPosition = {10, 0, 0};
  arena->transform().localRotation = RotationZ(90);
  arena->transform().localScale = {2, 2, 1};
  GameObject* child = scene.CreateObject("child", &arena->transform());
  child->transform().localPosition = {1, 0, 0};
  // Scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns 90 degrees to (0, 2)
  // and moves by 10 to (10, 2).
  const Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(arena->transform().InverseTransformPoint(p).x, 1, 1e-5);
  EXPECT_NEAR(child->transform().eulerZ(), 90, 1e-4);

  // With true the world placement is kept, so the former parent's offset, turn and scale are
  // folded into the local values: y becomes 2 and the scale 2.
  child->transform().SetParent(nullptr, true);
  EXPECT_NEAR(child->transform().localPosition.y, 2, 1e-5);
  EXPECT_NEAR(child->transform().localScale.x, 2, 1e-5);
  EXPECT_EQ(arena->transform().childCount(), 0);
}

TEST(TransformTest, ASiblingIndexMovesOnlyThatChild) {
  Scene scene;
  GameObject* root = scene.CreateObject("root");
  for (const char* name : {"a", "b", "c", "d"}) scene.CreateObject(name, &root->transform());
  auto order = [&] {
    std::string s;
    for (Transform* t : root->transform().children()) s += t->gameObject().name;
    return s;
  };
  // The child is taken out and put back at the index while the others keep their relative order:
  // "abcd" becomes "adbc".
  root->transform().Find("d")->SetSiblingIndex(1);
  EXPECT_EQ(order(), "adbc");
  root->transform().Find("a")->SetSiblingIndex(99);  // clamped: the last place
  EXPECT_EQ(order(), "dbca");
  // A negative index is clamped to the first place, so "dbca" becomes "cdba".
  root->transform().Find("c")->SetSiblingIndex(-5);
  EXPECT_EQ(order(), "cdba");
  EXPECT_EQ(root->transform().Find("b")->GetSiblingIndex(), 2);
  root->transform().SetSiblingIndex(0);  // no parent: nothing to move
  EXPECT_EQ(root->transform().GetSiblingIndex(), -1);
}

TEST(TimeTest, TimeScaleFreezesGameTimeOnly) {
  ManualClock clock{40, 0};
  clock.Install();
  const double startup = clock.seconds;  // runs on across scenes
  Scene scene;
  // Step does not move the manual clock, so the test advances both by the same amount.
  clock.Advance(0.5);
  scene.Step(0.5f);
  Time::timeScale = 0;
  clock.Advance(0.5);
  scene.Step(0.5f);
  ManualClock::Uninstall();
  // Only the first step adds game time, 0.5 s at scale 1. Unscaled time and the clock count both
  // steps and reach 1.0.
  EXPECT_DOUBLE_EQ(Time::time, 0.5);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0);
  EXPECT_DOUBLE_EQ(Time::unscaledTime, 1.0);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup - startup, 1.0);
  EXPECT_EQ(Time::frameCount, 2);
}
}  // namespace

namespace {
// Objects still alive when the scene goes are disabled and destroyed, and none of them is
// told about the others going: a callback must not reach into a half-torn scene.
TEST_F(LifecycleTest, TeardownDisablesAndDestroysEverythingQuietly) {
  struct Watcher : Component {
    std::vector<std::string>* seen = nullptr;
    Ref<GameObject> other;
    void OnDisable() override {
      if (other) seen->push_back(other->isDestroyPending() ? "pending" : "alive");
    }
  };
  // Declared outside the scene's scope, because the watcher writes to it while the scene is being
  // torn down.
  std::vector<std::string> seen;
  {
    Scene scene;
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b");
    auto* w = a->AddComponent<Watcher>();
    w->seen = &seen;
    w->other = b;
    b->AddComponent<Probe>("b");
    g_log.clear();
  }
  // The object b is already marked as pending when a's OnDisable runs, so a callback can tell that
  // its neighbour is going too.
  EXPECT_EQ(seen, std::vector<std::string>{"pending"});
  EXPECT_EQ(g_log, (std::vector<std::string>{"b.OnDisable", "b.OnDestroy"}));
}
}  // namespace
