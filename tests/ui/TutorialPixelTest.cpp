// The tutorial's screen as `--screen tutorial` opens it, drawn off-screen: its first slide with
// the instruction typed in white on the dark panel and the hint over the frozen match.
#include <gtest/gtest.h>

#include "main/Screens.h"
#include "ui/HubGlFixture.h"
#include "ui/IntroController.h"

namespace {
class TutorialPixelTest : public HubGlFixture {};

TEST_F(TutorialPixelTest, TheFirstSlideShowsItsTypedInstructionAndTheHint) {
  ASSERT_TRUE(Screens::Open("tutorial"));
  for (int i = 0; i < 600 && !(IntroController::api() && IntroController::api()->step() == 4 &&
                                !IntroController::api()->isTyping());
       ++i)
    Step(1);
  IntroController* intro = IntroController::api();
  ASSERT_NE(intro, nullptr);
  ASSERT_EQ(intro->step(), 4) << "tapped through the greeting to the first slide";
  ASSERT_FALSE(intro->isTyping());
  EXPECT_EQ(TextOf("TutorialText"), "Slide up to move up.");
  ASSERT_NE(ui().Find("TutorialHint"), nullptr);

  const Image frame = Capture();
  int all = 0;
  const int dark = CountInside(frame, "TutorialTextPanel", Color{0.08f, 0.09f, 0.13f, 1}, 0.12f, 4, &all);
  ASSERT_GT(all, 0);
  EXPECT_GE(float(dark) / float(all), 0.6f) << "the panel behind the text";
  EXPECT_GE(CountInside(frame, "TutorialText", Color::White(), 0.15f), 100) << "the typed letters";
  int hintAll = 0;
  const int hintLight = CountInside(frame, "TutorialHint", Color{0.8f, 0.8f, 0.8f, 1}, 0.2f, 2, &hintAll);
  EXPECT_GT(hintLight, 0) << "the hand";
}
}  // namespace
