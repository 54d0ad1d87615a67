// The UI as the GLES 2 backend draws it over a game camera: a text's colour lands inside its
// rectangle, a filled image shows its colour on the filled part only, and a capture of the
// game camera alone leaves the UI out.
#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/render/GlFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"

namespace {
const Color kSky{0.1f, 0.1f, 0.4f, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kGround{0.5f, 0.5f, 0.5f, 1};
constexpr int kWidth = 270, kHeight = 480;  // a quarter of the reference canvas

bool IsRed(const Color& c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; }
}  // namespace

class UiPixelTest : public GlFixture {
protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped()) return;
    render->SetTargetSize(kWidth, kHeight);
    camera = MakeCamera(kSky);
    canvas = scene->CreateObject("Canvas")->AddComponent<Canvas>();
  }

  RectTransform* Place(const char* name, Vec2 centre, Vec2 size) {
    RectTransform* rt = canvas->rectTransform()->AddChild(name);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    return rt;
  }

  Image Capture() {
    scene->Step(1 / 60.0f);  // lays the canvas out for the target and places the UI camera
    Image image;
    EXPECT_TRUE(render->RenderToImage(image));
    return image;
  }

  // The pixel under a canvas point (0.25 pixels per canvas unit here).
  Color At(const Image& image, Vec2 canvasPoint) const {
    const Vec2 p = canvas->CanvasToScreen(canvasPoint);
    return image.GetPixel(int(p.x), image.height - 1 - int(p.y));
  }

  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(UiPixelTest, TextAndAFilledImageAreDrawnOverTheScene) {
  if (!Font::Default()) GTEST_SKIP() << "DejaVu Sans is missing (fonts-dejavu-core)";
  // The game's ground fills the view; the UI lies over it.
  MakeRect("ground", {-100, -100}, {100, 100}, 0, kGround, 2000);

  RectTransform* title = Place("Title", {540, 1400}, {1000, 400});
  Text* text = title->gameObject().AddComponent<Text>();
  text->text = "VANTREL";
  text->fontSize = 240;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = kRed;

  RectTransform* bar = Place("BestBar", {540, 500}, {800, 200});
  UIImage* fill = bar->gameObject().AddComponent<UIImage>();
  fill->color = kGreen;
  fill->fillAmount = 0.5f;

  const Image frame = Capture();
  ASSERT_EQ(frame.width, kWidth);

  {  // Red pixels: many inside the title's rectangle, none outside it
    const UIRect r = title->canvasRect();
    int inside = 0, outside = 0;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x) {
        if (!IsRed(frame.GetPixel(x, y))) continue;
        const Vec2 p = canvas->ScreenToCanvas(Vec2(x + 0.5f, frame.height - 1 - y + 0.5f));
        (r.Contains(p) ? inside : outside) += 1;
      }
    const float rectPixels = r.width() * r.height() * 0.25f * 0.25f;
    EXPECT_GT(inside, int(rectPixels * 0.05f)) << "the letters cover part of the rectangle";
    EXPECT_LT(inside, int(rectPixels * 0.8f)) << "but not all of it: letters, not a block";
    EXPECT_EQ(outside, 0);
  }

  {  // The bar: green on its left half, the ground beneath on its right half
    EXPECT_TRUE(Near(At(frame, {200, 500}), kGreen));
    EXPECT_TRUE(Near(At(frame, {520, 500}), kGreen));
    EXPECT_TRUE(Near(At(frame, {560, 500}), kGround));
    EXPECT_TRUE(Near(At(frame, {900, 500}), kGround));
    EXPECT_TRUE(Near(At(frame, {540, 300}), kGround)) << "beside the bar: the game camera's view";
  }

  fill->fillAmount = 1;
  EXPECT_TRUE(Near(At(Capture(), {900, 500}), kGreen)) << "filled all the way";

  {  // The game camera alone (the end screen's photo) has no UI in it
    Image photo;
    ASSERT_TRUE(render->RenderToImage(photo, kWidth, kHeight, camera));
    EXPECT_TRUE(Near(At(photo, {200, 500}), kGround));
  }
}

TEST_F(UiPixelTest, WithoutAGameCameraTheUiClearsTheFrame) {
  scene->Destroy(&camera->gameObject());
  scene->Step(1 / 60.0f);
  Place("Panel", {540, 960}, {400, 400})->gameObject().AddComponent<UIImage>()->color = kGreen;
  const Image frame = Capture();
  EXPECT_TRUE(Near(At(frame, {540, 960}), kGreen));
  EXPECT_TRUE(Near(At(frame, {100, 100}), Color::Black()));
}
