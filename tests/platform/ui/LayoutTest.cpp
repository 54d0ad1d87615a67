// Rect transforms on the reference canvas: the canvas scale for a window, and where anchors,
// pivot, position and size put a widget at two window shapes (the desktop's 9:16 and a tall
// phone's 9:20), including under a stretched parent and with the object's scale and turn.
#include <functional>
#include <string>

#include "platform/ui/LayoutGroup.h"

#include "UIFixture.h"

namespace {
// Compares the four edges one by one, so a failure names the edge that is off. The tolerance is a
// thousandth of a canvas unit, and the checks don't stop the test, so a loop goes on to its other
// cases.
void ExpectRect(const UIRect& got, const UIRect& want) {
  EXPECT_NEAR(got.min.x, want.min.x, 1e-3f);
  EXPECT_NEAR(got.min.y, want.min.y, 1e-3f);
  EXPECT_NEAR(got.max.x, want.max.x, 1e-3f);
  EXPECT_NEAR(got.max.y, want.max.y, 1e-3f);
}
}  // namespace

using LayoutTest = UIFixture;

TEST_F(LayoutTest, TheWholeReferenceCanvasStaysInViewWhateverTheWindow) {
  struct Case {
    const char* name;
    Vec2 window;
    float scale;
    Vec2 canvasSize;
  };
  // The expected scale is the smaller of window width / 1080 and window height / 1920, and the
  // canvas is the window divided by it. For 1920 x 1080 the ratios are 1.78 and 0.5625, so 0.5625
  // wins and the canvas is 3413.3 x 1920. Taking the larger ratio would leave a canvas only 607.5
  // high.
  const Case cases[] = {
      {"desktop portrait, 9:16: exactly the reference", {540, 960}, 0.5f, {1080, 1920}},
      {"tall phone: width matched, extra height", {1080, 2400}, 1, {1080, 2400}},
      {"wide window: height matched, extra width", {1920, 1080}, 0.5625f, {1920 / 0.5625f, 1920}},
      {"square", {800, 800}, 800 / 1920.0f, {1920, 1920}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same canvas is laid out again for each window, so a size kept over from the previous
    // case would show up here.
    canvas->Layout(c.window);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-6f);
    EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 1e-2f);
    // These two bounds hold for any window shape: the canvas may grow beyond the reference on one
    // axis but may not shrink below it. The small allowance covers float division.
    EXPECT_GE(canvas->size().x, 1080 - 1e-3f);
    EXPECT_GE(canvas->size().y, 1920 - 1e-3f);
  }
}

TEST_F(LayoutTest, AnchorsPivotPositionAndSizePlaceWidgetsAtTwoWindowSizes) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Vec3 scale;
    float turnDegrees;
    // A function rather than a fixed rectangle, because the canvas is 1080 x 1920 for one window
    // and 1080 x 2400 for the other.
    std::function<UIRect(float w, float h)> want;  // on a canvas of w x h
  };
  // The size is the anchor span times the parent's size, plus sizeDelta; the pivot then lands at
  // the anchors plus the position. For the bottom bar on a 1080 wide canvas, the width is 1080 -
  // 100 = 980 and the pivot sits at x = 540, so it runs from 50 to 1030, which is w - 50. Scale
  // and turn act about the pivot, and a turned widget is expected as its upright bounding box: 200
  // x 100 turned by 90 degrees covers 100 x 200.
  const Case cases[] = {
      {"centred, fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {1, 1, 1}, 0,
       [](float w, float h) { return UIRect{{w / 2 - 100, h / 2 - 50}, {w / 2 + 100, h / 2 + 50}}; }},
      {"pinned to the top left by its top left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 80}, {1, 1, 1}, 0,
       [](float, float h) { return UIRect{{20, h - 110}, {320, h - 30}}; }},
      {"pinned to the right edge by its right middle", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {100, 100}, {1, 1, 1}, 0,
       [](float w, float h) { return UIRect{{w - 110, h / 2 - 50}, {w - 10, h / 2 + 50}}; }},
      {"bottom bar stretched across with 50 in from each side", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-100, 120}, {1, 1, 1}, 0,
       [](float w, float) { return UIRect{{50, 50}, {w - 50, 170}}; }},
      {"stretched both ways with margins, nudged right", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {-40, -60}, {1, 1, 1}, 0,
       [](float w, float h) { return UIRect{{30, 30}, {w - 10, h - 30}}; }},
      {"anchors apart inside the parent: the middle half", {0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0},
       {1, 1, 1}, 0, [](float w, float h) { return UIRect{{w / 4, h / 4}, {w * 3 / 4, h * 3 / 4}}; }},
      {"half scale about a lower-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 200}, {0.5f, 0.5f, 1}, 0,
       [](float w, float h) { return UIRect{{w / 2, h / 2}, {w / 2 + 100, h / 2 + 100}}; }},
      {"scaled to nothing (a pop-up before it grows)", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}, {0, 0, 1}, 0,
       [](float w, float h) { return UIRect{{w / 2, h / 2}, {w / 2, h / 2}}; }},
      {"turned a quarter about its centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {1, 1, 1}, 90,
       [](float w, float h) { return UIRect{{w / 2 - 50, h / 2 - 100}, {w / 2 + 50, h / 2 + 100}}; }},
  };
  const Vec2 windows[] = {{540, 960}, {1080, 2400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = root()->AddChild(c.name);
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.size;
    rt->transform().localScale = c.scale;
    rt->transform().localRotation = RotationZ(c.turnDegrees);
    for (Vec2 window : windows) {
      SCOPED_TRACE(::testing::Message() << "window " << window.x << " x " << window.y);
      // Must come before the expectation is worked out, because want takes the canvas size that
      // this call produces.
      canvas->Layout(window);
      const Vec2 size = canvas->size();
      ExpectRect(rt->canvasRect(), c.want(size.x, size.y));
    }
    // The cases share one root, so the widget goes before the next one is added; rt is not used
    // after this.
    scene.Destroy(&rt->gameObject());
  }
}

TEST_F(LayoutTest, ChildrenAnchorToTheirParentsRectangle) {
  // A panel stretched with 100 of margin; a badge in its top right corner; a label filling
  // the badge but for 5 all round.
  RectTransform* panel = root()->AddChild("Panel");
  panel->Stretch(100);
  RectTransform* badge = panel->AddChild("Badge");
  // Both anchors on the panel's top right corner, with the pivot on the badge's own top right
  // corner, make the two corners coincide.
  badge->SetAnchors({1, 1}, {1, 1});
  badge->pivot = {1, 1};
  badge->sizeDelta = {60, 40};
  RectTransform* label = badge->AddChild("Label");
  label->Stretch(5);
  for (Vec2 window : {Vec2(540, 960), Vec2(1080, 2400)}) {
    canvas->Layout(window);
    const Vec2 s = canvas->size();
    ExpectRect(panel->canvasRect(), {{100, 100}, {s.x - 100, s.y - 100}});
    // At 1080 x 1920 the panel's top right corner is (980, 1820), so the 60 x 40 badge starts at
    // (920, 1780), which is (s.x - 160, s.y - 140). The label then lies 5 inside that, from (925,
    // 1785) to (975, 1815).
    ExpectRect(badge->canvasRect(), {{s.x - 160, s.y - 140}, {s.x - 100, s.y - 100}});
    ExpectRect(label->canvasRect(), {{s.x - 155, s.y - 135}, {s.x - 105, s.y - 105}});
    // The label is nested under the badge and the panel, so the canvas has to be found through
    // several parents.
    EXPECT_EQ(label->canvas(), canvas);
    // Canvas points map back to the label's own space, pivot at the origin.
    const Vec2 local = label->CanvasToLocal(label->canvasRect().center());
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
  }
}

TEST_F(LayoutTest, LayoutGroupsStackChildrenAndFitTheirContent) {
  RectTransform* list = root()->AddChild("List");
  // Anchored along the top edge with its pivot there too, the list takes its width from the parent
  // and keeps its top in place while fitContent makes it grow downwards from a height of 0.
  list->SetAnchors({0, 1}, {1, 1});
  list->pivot = {0.5f, 1};
  list->sizeDelta = {0, 0};
  LayoutGroup* column = list->gameObject().AddComponent<LayoutGroup>();
  // The order is left, right, top, bottom, as the expected rows show: x runs from 10 to 1080 - 20,
  // and the first row begins 30 below the top.
  column->padding = {10, 20, 30, 40};
  column->spacing = {0, 5};
  column->fitContent = true;
  RectTransform* rows[3];
  for (int i = 0; i < 3; ++i) {
    rows[i] = list->AddChild("Row" + std::to_string(i));
    // The zero width is replaced by the column, which gives the rows its inner width of 1050; the
    // height of 100 is kept.
    rows[i]->sizeDelta = {0, 100};
  }
  rows[1]->gameObject().SetActive(false);  // hidden rows leave no gap
  canvas->Layout({540, 960});
  const float top = 1920;
  ExpectRect(list->canvasRect(), {{0, top - (30 + 100 + 5 + 100 + 40)}, {1080, top}});
  ExpectRect(rows[0]->canvasRect(), {{10, top - 130}, {1060, top - 30}});
  // With the middle row hidden, the third one starts at 30 + 100 + 5 = 135 below the top, one
  // spacing under the first.
  ExpectRect(rows[2]->canvasRect(), {{10, top - 235}, {1060, top - 135}});

  // A grid of 200 x 100 cells fits as many columns as its width holds.
  column->direction = LayoutDirection::Grid;
  column->cellSize = {200, 100};
  column->padding = {};
  column->spacing = {10, 10};
  for (int i = 3; i < 7; ++i) list->AddChild("Cell" + std::to_string(i));
  // The hidden row has to come back before the grid is checked: GetChild counts it by index, and
  // without it child 5 would take the fifth cell instead of starting the second row.
  rows[1]->gameObject().SetActive(true);
  canvas->Layout({540, 960});
  // 1080 wide: (1080 + 10) / 210 = 5 columns; 7 children make 2 rows.
  ExpectRect(list->canvasRect(), {{0, top - 210}, {1080, top}});
  ExpectRect(rows[0]->canvasRect(), {{0, top - 100}, {200, top}});
  // Child 4 fills the fifth column, from 4 * 210 = 840 to 1040. Child 5 wraps to the left edge,
  // 100 + 10 below the top.
  ExpectRect(list->transform().GetChild(4)->gameObject().GetComponent<RectTransform>()->canvasRect(),
             {{840, top - 100}, {1040, top}});
  ExpectRect(list->transform().GetChild(5)->gameObject().GetComponent<RectTransform>()->canvasRect(),
             {{0, top - 210}, {200, top - 110}});
}
