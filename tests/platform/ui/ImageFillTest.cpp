// Fill amounts as drawn: the triangles an image writes cover the filled share of its
// rectangle, on the side its origin names, and nothing past a mask.
#include "UIFixture.h"

#include "platform/ui/RectMask.h"

namespace {
struct Coverage {
  float area = 0;
  Vec2 centroid{0, 0};
};
}  // namespace

class ImageFillTest : public UIFixture {
protected:
  Coverage Drawn() const {
    Coverage c;
    for (const Triangle& t : DrawnTriangles()) {
      const float a = Area(t);
      c.area += a;
      c.centroid += a * (t.a + t.b + t.c) / 3.0f;
    }
    if (c.area > 0) c.centroid /= c.area;
    return c;
  }
};

TEST_F(ImageFillTest, TheDrawnAreaIsTheFilledShareOnTheOriginsSide) {
  // A 400 x 400 square centred at (540, 960): its centre is the reference for the sides.
  UIImage* image = Box("Bar", {540, 960}, {400, 400});
  const Vec2 centre(540, 960);
  struct Case {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vec2 side;  // sign of the drawn centroid from the centre (0: on it)
  };
  const Case cases[] = {
      {"full", FillMethod::Horizontal, 0, true, 1, {0, 0}},
      {"empty", FillMethod::Horizontal, 0, true, 0, {0, 0}},
      {"a quarter from the left", FillMethod::Horizontal, 0, true, 0.25f, {-1, 0}},
      {"a quarter from the right", FillMethod::Horizontal, 1, true, 0.25f, {1, 0}},
      {"70 % from the bottom", FillMethod::Vertical, 0, true, 0.7f, {0, -1}},
      {"30 % from the top", FillMethod::Vertical, 1, true, 0.3f, {0, 1}},
      {"radial, an eighth clockwise from the bottom", FillMethod::Radial360, 0, true, 0.125f, {-1, -1}},
      {"radial, a quarter clockwise from the bottom: the lower left", FillMethod::Radial360, 0, true, 0.25f, {-1, -1}},
      {"radial, a quarter anticlockwise from the bottom: the lower right", FillMethod::Radial360, 0, false, 0.25f, {1, -1}},
      {"radial, a half clockwise from the top: the right", FillMethod::Radial360, 2, true, 0.5f, {1, 0}},
      {"radial, three quarters clockwise from the left: all but the lower left", FillMethod::Radial360, 3, true, 0.75f, {1, 1}},
      {"radial, full", FillMethod::Radial360, 0, true, 1, {0, 0}},
      {"amounts past 1 are a full image", FillMethod::Horizontal, 0, true, 1.5f, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    Step();
    const Coverage drawn = Drawn();
    // Radial shares of a square are exact at every eighth turn: the cases use those.
    EXPECT_NEAR(drawn.area, 400 * 400 * std::min(c.amount, 1.0f), 1.0f);
    if (drawn.area <= 0) continue;
    const Vec2 off = drawn.centroid - centre;
    for (int a = 0; a < 2; ++a) {
      if (c.side[a] == 0)
        EXPECT_NEAR(off[a], 0, 0.5f) << "axis " << a;
      else
        EXPECT_GT(off[a] * c.side[a], 10) << "axis " << a;
    }
  }
}

TEST_F(ImageFillTest, RadialFillBetweenCornersFollowsTheAngle) {
  // A third of a turn clockwise from the bottom of a square: the lower-left quarter (1/4 of
  // the area) and, past the left midpoint, 30 degrees more: a triangle of 200 * 200 * tan 30 / 2.
  UIImage* image = Box("Heart", {540, 960}, {400, 400});
  image->fillMethod = FillMethod::Radial360;
  image->fillAmount = 1 / 3.0f;
  Step();
  EXPECT_NEAR(Drawn().area, 400 * 400 / 4.0f + 200 * 200 * std::tan(3.14159265f / 6) / 2, 1.0f);
}

TEST_F(ImageFillTest, MasksClipWhatTheirChildrenDraw) {
  UIImage* view = Box("Viewport", {540, 960}, {400, 200});
  view->color = Color::Clear();
  view->gameObject().AddComponent<RectMask>();
  view->SetEnabled(false);  // only the child draws
  Box("Row", {100, 0}, {400, 400}, view->rectTransform());  // half past the right, and above and below
  Step();
  const Coverage drawn = Drawn();
  EXPECT_NEAR(drawn.area, 300 * 200, 1.0f) << "the part of the row inside the viewport";
  EXPECT_NEAR(drawn.centroid.x, (440 + 740) / 2.0f, 0.5f);
  EXPECT_NEAR(drawn.centroid.y, 960, 0.5f);

  // Scrolled wholly out of the viewport, nothing of it is drawn.
  view->rectTransform()->transform().GetChild(0)->gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, 500};
  Step();
  EXPECT_NEAR(Drawn().area, 0, 1e-3f);
}
