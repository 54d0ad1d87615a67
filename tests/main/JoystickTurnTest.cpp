// Dragging the floating joystick turns the human towards the drag's direction at the rate the
// rules give: each frame its heading closes the fraction r × frame time (r, the human's turning
// factor) of the gap, so a gap of θ closes to ε in about ln(ε/θ) / ln(1 − r·dt) frames.
#include <cmath>

#include "match/MatchFixture.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvent.h"

namespace {
float Heading(const Player& p) {  // degrees, of the participant's forward (+y)
  const Vec3 up = p.transform().up();
  return glm::degrees(std::atan2(up.y, up.x));
}
float Gap(float a, float b) {  // degrees between two headings, 0..180
  float d = std::fmod(std::abs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}
}  // namespace

using JoystickTurnTest = MatchFixture;

TEST_F(JoystickTurnTest, ADragTurnsTheHumanToItsDirectionWithinTheTurningTime) {
  struct Case {
    Vec2 drag;  // pixels on screen, from where the press starts
  };
  const Case cases[] = {{{0, 120}}, {{-90, 90}}, {{80, -80}}, {{-120, -20}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << ", " << c.drag.y);
    if (&c != cases) {  // a fresh match for each drag
      TearDown();
      SetUp();
    }
    Player* human = StartMatchAndLand();
    ASSERT_NE(human, nullptr);
    ASSERT_TRUE(human->_started);
    const float before = Heading(*human);
    // The camera looks along +y tilted about x only: up the screen is +y on the arena.
    const float wanted = glm::degrees(std::atan2(c.drag.y, c.drag.x));
    const float gap = Gap(before, wanted);
    ASSERT_GT(gap, 20) << "the drag asks for a turn";

    const Vec2 press = Input::screenSize() * 0.5f;
    Input::QueuePointer({PointerPhase::Down, 0, press});
    Input::QueuePointer({PointerPhase::Move, 0, press + c.drag * 0.5f});
    Input::QueuePointer({PointerPhase::Move, 0, press + c.drag});
    Step(1);
    EXPECT_LT(Gap(Heading(*human), wanted), gap) << "the first frame turns towards the drag";
    EXPECT_GT(Gap(Heading(*human), wanted), 0.5f * gap) << "but does not snap round";

    const float perFrame = human->_baseRotationSpeed * std::min(kDt, 0.04f);
    const auto framesToClose = [&](float from, float to) { return std::log(to / from) / std::log(1 - perFrame); };
    Step(int(framesToClose(gap, 10.0f)) - 4);
    EXPECT_GT(Gap(Heading(*human), wanted), 3.0f) << "still turning a few frames before it gets within 10 degrees";
    Step(int(framesToClose(10.0f, 1.0f)) + 14);
    EXPECT_LT(Gap(Heading(*human), wanted), 1.0f) << "within a degree once the turning time has passed";

    Input::QueuePointer({PointerPhase::Up, 0, press + c.drag});
    Step(20);
    EXPECT_LT(Gap(Heading(*human), wanted), 1.0f) << "releasing keeps the heading";
  }
}
