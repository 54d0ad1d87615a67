// Animations played by name: a clip takes its widget from the clip's start values to its end
// values on unscaled time, replays from the start, loops until replaced, and calls at its
// moments; disabling stops it.
#include <vector>

#include "UIFixture.h"

#include "platform/tween/Ease.h"
#include "platform/ui/UIAnimation.h"

class AnimationTest : public UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    hint = Box("btnHintTap", {540, 960}, {100, 100});
    UIImage* hand = Box("Hand", {0, 0}, {50, 50}, hint->rectTransform());
    (void)hand;
    anim = hint->gameObject().AddComponent<UIAnimation>();
    anim->AddClip(UIClip("MoveTop").Move({0, 200}, {0, 320}, 0.5f).Fade(1, 0, 0.25f, Ease::Linear, 0.25f).Call(0.5f, [this] {
      ++ends;
    }));
    anim->AddClip(UIClip("Pulse").Target("Hand").Scale({1, 1}, {1.5f, 1.5f}, 0.2f).Loop());
    anim->AddClip(UIClip("Snap").Rotate(0, 90, 0));
  }
  RectTransform* rect() const { return hint->rectTransform(); }

  UIImage* hint = nullptr;
  UIAnimation* anim = nullptr;
  int ends = 0;
};

TEST_F(AnimationTest, AClipRunsFromItsStartValuesToItsEndValuesOnUnscaledTime) {
  Time::timeScale = 0;  // the tutorial freezes the game while its hint moves
  rect()->anchoredPosition = {-141, 0};
  ASSERT_TRUE(anim->Play("MoveTop"));
  EXPECT_EQ(rect()->anchoredPosition, Vec2(0, 200)) << "the start pose at once";
  EXPECT_TRUE(anim->IsPlaying("MoveTop"));
  Step(15);  // a quarter second
  EXPECT_NEAR(rect()->anchoredPosition.y, 260, 3);
  EXPECT_NEAR(hint->color.a, 1, 0.05f);
  Step(16);
  EXPECT_NEAR(rect()->anchoredPosition.y, 320, 1e-3f);
  EXPECT_NEAR(hint->color.a, 0, 1e-3f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(anim->current(), "");

  // Replayed: from the start again, not from where it was left.
  anim->Play("MoveTop");
  EXPECT_EQ(rect()->anchoredPosition, Vec2(0, 200));
  EXPECT_NEAR(hint->color.a, 1, 1e-3f);
  Time::timeScale = 1;
}

TEST_F(AnimationTest, LoopsPlayUntilReplacedAndUnknownNamesAreRefused) {
  Transform& hand = hint->transform().GetChild(0)->gameObject().transform();
  anim->Play("Pulse");
  Step(60);
  EXPECT_TRUE(anim->IsPlaying("Pulse")) << "still going after a second";
  EXPECT_GE(hand.localScale.x, 1);
  EXPECT_LE(hand.localScale.x, 1.5f);

  anim->Play("Snap");
  EXPECT_FALSE(anim->IsPlaying("Pulse"));
  EXPECT_NEAR(hint->transform().localRotation.z, std::sin(glm::radians(45.0f)), 1e-5f) << "a clip of no length ends at once";
  const Vec3 scale = hand.localScale;
  Step(30);
  EXPECT_EQ(hand.localScale, scale) << "the replaced loop no longer moves it";

  EXPECT_FALSE(anim->Play("NoSuchClip"));
}

TEST_F(AnimationTest, HidingTheWidgetStopsItAndPlayOnEnableStartsItAgain) {
  anim->playOnEnable = "Pulse";
  anim->Play("MoveTop");
  Step(5);
  hint->gameObject().SetActive(false);
  EXPECT_FALSE(anim->isPlaying());
  const Vec2 where = rect()->anchoredPosition;
  Step(60);
  EXPECT_EQ(rect()->anchoredPosition, where);
  EXPECT_EQ(ends, 0) << "a stopped clip makes no more calls";
  hint->gameObject().SetActive(true);
  EXPECT_TRUE(anim->IsPlaying("Pulse"));
}
