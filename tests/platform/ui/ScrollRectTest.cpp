// Scroll lists: dragging and the wheel move the rows, the ends hold (clamped) or pull and
// spring back (elastic), a flick glides on, and a drag that starts on a row's button scrolls
// instead of clicking.
#include <string>

#include "UIFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"

class ScrollRectTest : public UIFixture {
protected:
  static constexpr int kRows = 20;
  static constexpr float kRowHeight = 100;
  static constexpr float kViewHeight = 800;
  static constexpr float kEnd = kRows * kRowHeight - kViewHeight;  // content y at the last row

  void SetUp() override {
    UIFixture::SetUp();
    UIImage* view = Box("LevelList", {540, 960}, {600, kViewHeight});
    view->gameObject().AddComponent<RectMask>();
    list = view->gameObject().AddComponent<ScrollRect>();
    content = view->rectTransform()->AddChild("LevelListContent");
    content->SetAnchors({0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    LayoutGroup* rows = content->gameObject().AddComponent<LayoutGroup>();
    rows->fitContent = true;
    for (int i = 0; i < kRows; ++i) {
      UIImage* row = Box(("Row" + std::to_string(i)).c_str(), {0, 0}, {0, kRowHeight}, content);
      if (i == 2) {
        slotButton = row->gameObject().AddComponent<Button>();
        slotButton->onClick.AddListener([this] { ++clicks; });
      }
    }
    list->content = content;
    list->movementType = ScrollMovement::Clamped;
    Step();
  }

  float y() const { return content->anchoredPosition.y; }
  Vec2 Centre() const { return {540, 960}; }

  ScrollRect* list = nullptr;
  RectTransform* content = nullptr;
  Button* slotButton = nullptr;
  int clicks = 0;
};

TEST_F(ScrollRectTest, DraggingMovesTheRowsAndTheEndsHoldWhenClamped) {
  list->inertia = false;
  EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 1e-4f) << "starts at the top";
  DragPath(Centre(), Centre() + Vec2(0, 300), 6);
  EXPECT_NEAR(y(), 300, 1e-3f) << "the content follows the finger up";
  EXPECT_NEAR(list->verticalNormalizedPosition(), 1 - 300 / kEnd, 1e-4f);

  DragPath(Centre(), Centre() + Vec2(0, 1500), 6);
  EXPECT_NEAR(y(), kEnd, 1e-3f) << "held at the last row";
  EXPECT_NEAR(list->verticalNormalizedPosition(), 0, 1e-4f);

  DragPath(Centre(), Centre() - Vec2(0, 3000), 6);
  EXPECT_NEAR(y(), 0, 1e-3f) << "held at the first row";

  DragPath(Centre(), Centre() + Vec2(400, 0), 4);
  EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-3f) << "a vertical list does not move sideways";

  list->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(y(), kEnd / 2, 1e-3f);
}

TEST_F(ScrollRectTest, ElasticListsPullPastTheEndAndSpringBack) {
  list->movementType = ScrollMovement::Elastic;
  list->inertia = false;
  Down(Centre());
  Step();
  Move(Centre() - Vec2(0, 200));  // pulled down at the top
  Step();
  EXPECT_LT(y(), 0);
  EXPECT_GT(y(), -200) << "it gives less than the finger moved";
  Up(Centre() - Vec2(0, 200));
  Step();
  Step(30);  // half a second
  EXPECT_NEAR(y(), 0, 1e-3f) << "back at the top";
}

TEST_F(ScrollRectTest, AFlickGlidesOnAndSlowsDownEvenWhileTheGameIsPaused) {
  Time::timeScale = 0;  // menus scroll in a paused game
  DragPath(Centre(), Centre() + Vec2(0, 240), 3);  // 80 per frame: 4800 per second
  const float released = y();
  EXPECT_GT(list->velocity().y, 1000);
  Step(10);
  const float glided = y() - released;
  EXPECT_GT(glided, 50) << "it goes on after the release";
  const float speed = list->velocity().y;
  Step(10);
  EXPECT_LT(list->velocity().y, speed) << "and slows down";
  Step(600);
  EXPECT_EQ(list->velocity().y, 0);
  EXPECT_LE(y(), kEnd + 1e-3f);
  Time::timeScale = 1;
}

TEST_F(ScrollRectTest, TheWheelScrollsTheListUnderThePointer) {
  Wheel(Centre(), -2);  // two notches towards the user: further down the list
  Step();
  EXPECT_NEAR(y(), 2 * list->scrollSensitivity, 1e-3f);
  Wheel(Centre(), 10);
  Step();
  EXPECT_NEAR(y(), 0, 1e-3f) << "held at the top";
  Wheel({50, 50}, -2);  // not over the list
  Step();
  EXPECT_NEAR(y(), 0, 1e-3f);
}

TEST_F(ScrollRectTest, ADragStartedOnARowButtonScrollsInsteadOfClicking) {
  list->inertia = false;
  ui->LayoutAll();
  const Vec2 onButton = slotButton->gameObject().GetComponent<RectTransform>()->canvasRect().center();
  Click(onButton);
  EXPECT_EQ(clicks, 1) << "a tap still clicks";

  DragPath(onButton, onButton + Vec2(0, 200), 4);
  EXPECT_EQ(clicks, 1) << "a drag does not";
  EXPECT_NEAR(y(), 200, 1e-3f);

  // A wobble under the drag threshold is still a tap.
  Down(onButton + Vec2(0, 200));
  Move(onButton + Vec2(0, 204));
  Up(onButton + Vec2(0, 204));
  Step();
  EXPECT_EQ(clicks, 2);
}
