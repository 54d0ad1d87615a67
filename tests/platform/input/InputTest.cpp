// The joystick and keys as the participant's steering reads them (GetAxis), and where presses
// go: the UI's capture hook first, the joystick otherwise.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/scene/Scene.h"

namespace {
// Feeds pointer events and keys into Input and reads back the two axes that the Joystick and the
// keys make together. Pointer events are queued and take effect in scene.Step, so a test presses,
// drags, steps and then looks; keys and a forced direction show in the axes at once. Input is
// static and shared by the tests, which is why it is reset before and after each one. The scene
// owns the joystick, and stick only points at it.
class InputTest : public ::testing::Test {
protected:
  void SetUp() override {
    Input::Reset();
    Input::SetScreenSize({500, 1000});  // joystick radius 0.12 * 500 = 60 pixels
    stick = scene.CreateObject("joystick")->AddComponent<Joystick>();
  }
  void TearDown() override { Input::Reset(); }

  void Press(Vec2 at, int id = PointerEvent::kMouse) { Input::QueuePointer({PointerPhase::Down, id, at}); }
  void Drag(Vec2 to, int id = PointerEvent::kMouse) { Input::QueuePointer({PointerPhase::Move, id, to}); }
  void Lift(Vec2 at, int id = PointerEvent::kMouse) { Input::QueuePointer({PointerPhase::Up, id, at}); }
  Vec2 Axes() const { return {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")}; }

  Scene scene;
  Joystick* stick = nullptr;
};

void ExpectAxes(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4);
  EXPECT_NEAR(got.y, want.y, 1e-4);
}
}  // namespace

TEST_F(InputTest, DragFromWhereThePressStartedGivesTheAxes) {
  struct Case {
    const char* name;
    Vec2 press, drag;
    Vec2 want;
  };
  const Case cases[] = {
      {"no drag yet", {100, 100}, {100, 100}, {0, 0}},
      {"half the radius to the right", {100, 100}, {130, 100}, {0.5f, 0}},
      {"up is positive (pixels from the bottom)", {300, 700}, {300, 745}, {0, 0.75f}},
      {"diagonal inside the radius", {200, 200}, {170, 170}, {-0.5f, -0.5f}},
      {"beyond the radius: clamped to length 1", {200, 200}, {200 + 300, 200 + 400}, {0.6f, 0.8f}},
      {"far left", {400, 100}, {0, 100}, {-1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Press(c.press);
    Drag(c.drag);
    scene.Step(0.016f);
    ASSERT_TRUE(stick->isPressed());
    EXPECT_EQ(stick->basePosition(), c.press) << "the joystick appears where the press starts";
    // The drag from the press point is divided by the 60 pixel radius: 30 pixels give 0.5. A drag
    // of (300, 400) is 500 long, so it is cut to length 1 in the same direction, (0.6, 0.8).
    ExpectAxes(Axes(), c.want);
    Lift(c.drag);
    scene.Step(0.016f);
    EXPECT_FALSE(stick->isPressed());
    ExpectAxes(Axes(), {0, 0});
  }
}

TEST_F(InputTest, ForcedDirectionOverridesDragAndKeysUntilReleased) {
  Press({100, 100});
  Drag({40, 100});
  // Held through the whole test, so that the end can show the key was overridden and not lost.
  Input::SetKey(Key::Up, true);
  scene.Step(0.016f);
  stick->ForceDirection({-0.5f, 0.8f});
  // No Step in between: the forced direction counts at once, ahead of the leftward drag and the Up
  // key.
  ExpectAxes(Axes(), {-0.5f, 0.8f});  // as given, not normalised
  Drag({160, 100});
  scene.Step(0.016f);
  ExpectAxes(Axes(), {-0.5f, 0.8f});
  Lift({160, 100});
  scene.Step(0.016f);
  SCOPED_TRACE("still forced with nothing pressed");
  ExpectAxes(Axes(), {-0.5f, 0.8f});
  stick->ForceDirection({0, 0});
  EXPECT_FALSE(stick->isForced());
  SCOPED_TRACE("released: the held key counts again");
  ExpectAxes(Axes(), {0, 1});
}

TEST_F(InputTest, ArrowKeysAndWasdDriveTheSameAxes) {
  struct Case {
    const char* name;
    std::vector<Key> held;
    Vec2 want;
  };
  const Case cases[] = {
      {"none", {}, {0, 0}},
      {"right arrow", {Key::Right}, {1, 0}},
      {"A", {Key::A}, {-1, 0}},
      {"W and D", {Key::W, Key::D}, {1, 1}},
      {"down arrow", {Key::Down}, {0, -1}},
      {"left and right cancel", {Key::Left, Key::Right}, {0, 0}},
      {"arrow and its letter do not add up", {Key::Up, Key::W}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (Key k : c.held) Input::SetKey(k, true);
    ExpectAxes(Axes(), c.want);
    // Let go of the keys so that the next case starts with none held.
    for (Key k : c.held) Input::SetKey(k, false);
  }
  // Keys add to the joystick's drag, clamped to -1..1.
  Press({100, 100});
  Drag({130, 100});
  Input::SetKey(Key::Right, true);
  Input::SetKey(Key::Left, false);
  scene.Step(0.016f);
  // Half the radius gives 0.5 and the key adds 1; the sum 1.5 is clamped to 1.
  ExpectAxes(Axes(), {1, 0});
  Input::SetKey(Key::Right, false);
  Input::SetKey(Key::S, true);
  // With Right let go the drag's 0.5 shows again, while S sets the vertical axis alone.
  ExpectAxes(Axes(), {0.5f, -1});
  // An axis name that Input does not know reads as 0.
  EXPECT_EQ(Input::GetAxis("Jump"), 0);
}

TEST_F(InputTest, KeyEdgesLastOneFrame) {
  Input::SetKey(Key::Space, true);
  Input::SetKey(Key::Space, true);  // a repeat while held is no new press
  scene.Step(0.016f);
  EXPECT_TRUE(Input::GetKey(Key::Space));
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  // A second Step with the key still held: the down edge is gone after one frame.
  scene.Step(0.016f);
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  Input::SetKey(Key::Space, false);
  scene.Step(0.016f);
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Space));
}

TEST_F(InputTest, PressesTheUiTakesNeverReachTheJoystick) {
  std::vector<PointerPhase> toUi;
  // The UI takes presses on the upper half of the screen (a pretend button bar).
  Input::SetPointerCapture([&](const PointerEvent& e) {
    // Only a Down is judged by its place; a Move or Up that gets here is taken wherever it is.
    if (e.phase == PointerPhase::Down && e.position.y < 500) return false;
    toUi.push_back(e.phase);
    return true;
  });
  Press({100, 800}, 7);
  Drag({200, 800}, 7);
  scene.Step(0.016f);
  EXPECT_FALSE(stick->isPressed());
  ExpectAxes(Axes(), {0, 0});
  // A second finger below goes to the joystick while the first is still held by the UI.
  Press({100, 100}, 8);
  Drag({160, 100}, 8);
  Drag({300, 900}, 7);
  Lift({300, 900}, 7);
  scene.Step(0.016f);
  EXPECT_TRUE(stick->isPressed());
  ExpectAxes(Axes(), {1, 0});
  // All four are finger 7's. The hook would have taken finger 8's Move too, so the list shows it
  // is asked only about a pointer whose Down it took; finger 7's events stay with it even at other
  // positions.
  EXPECT_EQ(toUi, (std::vector<PointerPhase>{PointerPhase::Down, PointerPhase::Move, PointerPhase::Move, PointerPhase::Up}));
  // A third finger while the joystick is held goes nowhere; the joystick keeps its own.
  Press({400, 100}, 9);
  Drag({400, 40}, 9);
  scene.Step(0.016f);
  ExpectAxes(Axes(), {1, 0});
  EXPECT_EQ(stick->basePosition(), Vec2(100, 100));
}

TEST_F(InputTest, DisabledJoystickLetsGoAndTakesNoPress) {
  Press({100, 100});
  Drag({160, 100});
  scene.Step(0.016f);
  ExpectAxes(Axes(), {1, 0});
  stick->gameObject().SetActive(false);
  // Switching the object off lets go at once, before another Step.
  ExpectAxes(Axes(), {0, 0});
  Lift({160, 100});
  Press({100, 100});
  scene.Step(0.016f);
  EXPECT_FALSE(stick->isPressed());
  stick->gameObject().SetActive(true);
  // The mouse press made while the joystick was off is still down, so this one comes from another
  // pointer.
  Press({200, 200}, 3);
  Drag({200, 230}, 3);
  scene.Step(0.016f);
  SCOPED_TRACE("enabled again, it takes the next press");
  ExpectAxes(Axes(), {0, 0.5f});
}
