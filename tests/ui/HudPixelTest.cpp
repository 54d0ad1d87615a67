// The match HUD as the GLES 2 backend draws it over the running game: the ranking rows, the
// human's share and the kill counter each put their text colour inside their rectangles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/app/OffscreenContext.h"
#include "support/OffscreenGl.h"
#include "platform/render/Font.h"
#include "platform/render/GLES2Backend.h"
#include "platform/render/Image.h"
#include "ui/HubFixture.h"

namespace {
bool Near(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) < 0.12f && std::abs(a.g - b.g) < 0.12f && std::abs(a.b - b.b) < 0.12f;
}
}  // namespace

class HudPixelTest : public HubFixture {
protected:
  static void SetUpTestSuite() { _context = SharedOffscreenGl(_error); }

  void SetUp() override {
    if (!_context) GTEST_SKIP() << "No OpenGL ES 2 context could be made (" << _error << ")";
    if (!Font::Default()) GTEST_SKIP() << "DejaVu Sans is missing (fonts-dejavu-core)";
    _context->MakeCurrent();
    HubFixture::SetUp();
    RenderSystem& render = scene->System<RenderSystem>();
    auto backend = GLES2Backend::Create();
    ASSERT_TRUE(backend);
    render.SetBackend(std::move(backend));
    render.drawEachFrame = false;
  }

  Image Capture() {
    Image image;
    EXPECT_TRUE(scene->System<RenderSystem>().RenderToImage(image));
    return image;
  }

  // Pixels of `color` inside the widget's rectangle.
  int CountInside(const Image& image, const std::string& widget, const Color& color) {
    const UIRect r = canvas().Find<RectTransform>(widget)->canvasRect();
    int n = 0;
    for (float y = r.min.y; y < r.max.y; y += 1 / canvas().scaleFactor())
      for (float x = r.min.x; x < r.max.x; x += 1 / canvas().scaleFactor()) {
        const Vec2 p = canvas().CanvasToScreen({x, y});
        const int px = int(p.x), py = image.height - 1 - int(p.y);
        if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
        if (Near(image.GetPixel(px, py), color)) ++n;
      }
    return n;
  }

  static inline OffscreenContext* _context = nullptr;
  static inline std::string _error;
};

TEST_F(HudPixelTest, RankingShareAndKillsAreDrawnMidMatch) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  human->SetKillCount(3);
  StepSeconds(2);
  Text* rank = canvas().Find<Text>("Score");  // the first row's
  Text* share = canvas().Find<Text>("GameScoreText");
  Text* kills = canvas().Find<Text>("KillText");
  ASSERT_FALSE(rank->text.empty());
  EXPECT_EQ(kills->text, "x3");

  struct Case {
    const char* widget;
    Text* text;
  };
  const Case cases[] = {{"Score", rank}, {"GameScoreText", share}, {"KillText", kills}};
  const Image drawn = Capture();
  ASSERT_EQ(drawn.width, kWidth);
  // The same frame with the three texts emptied: what their colour covers there is the scene's.
  std::string saved[3];
  for (int i = 0; i < 3; ++i) saved[i] = std::exchange(cases[i].text->text, "");
  const Image bare = Capture();
  for (int i = 0; i < 3; ++i) {
    const Color c = cases[i].text->color;
    const int with = CountInside(drawn, cases[i].widget, c), without = CountInside(bare, cases[i].widget, c);
    EXPECT_GT(with, without + 40) << cases[i].widget << " (" << saved[i] << "): " << with << " vs " << without;
  }
}
