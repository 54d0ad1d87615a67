// Every named screen opens on the running game and is drawn: its panel's colour fills the
// panel's rectangle in the off-screen frame.
#include <gtest/gtest.h>

#include <string>

#include "main/Screens.h"
#include "platform/app/OffscreenContext.h"
#include "platform/render/Font.h"
#include "platform/render/GLES2Backend.h"
#include "platform/render/Image.h"
#include "support/OffscreenGl.h"
#include "ui/HubFixture.h"

namespace {
const Color kDialog{0.1f, 0.13f, 0.22f, 1};
const Color kEnergy{0.23f, 0.47f, 0.68f, 1};

bool Near(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
}

struct ScreenCase {
  const char* screen;
  const char* widget;  // whose rectangle is looked at
  Color color;
  float share;         // at least this share of its pixels
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.screen; }

class ScreenPixelTest : public HubFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
  static void SetUpTestSuite() { _context = SharedOffscreenGl(_error); }
  void BeforeScene() override {
    if (std::string(GetParam().screen) == "consent") PlayerPrefs::DeleteKey("accept_private_policy");
  }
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
  // The share of the widget's pixels near `color`.
  float ShareInside(const Image& image, const std::string& widget, const Color& color) {
    const UIRect r = canvas().Find<RectTransform>(widget)->canvasRect();
    int n = 0, all = 0;
    const float step = 4 / canvas().scaleFactor();
    for (float y = r.min.y + step; y < r.max.y - step; y += step)
      for (float x = r.min.x + step; x < r.max.x - step; x += step) {
        const Vec2 p = canvas().CanvasToScreen({x, y});
        const int px = int(p.x), py = image.height - 1 - int(p.y);
        if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
        ++all;
        if (Near(image.GetPixel(px, py), color)) ++n;
      }
    return all ? float(n) / float(all) : 0;
  }
  static inline OffscreenContext* _context = nullptr;
  static inline std::string _error;
};

TEST_P(ScreenPixelTest, ThePanelIsDrawn) {
  const ScreenCase& c = GetParam();
  ASSERT_TRUE(Screens::Open(c.screen));
  StepSeconds(0.5f);
  ASSERT_NE(ui().Find(c.widget), nullptr) << c.widget << " is shown";
  Image image;
  ASSERT_TRUE(scene->System<RenderSystem>().RenderToImage(image));
  EXPECT_GE(ShareInside(image, c.widget, c.color), c.share);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenPixelTest,
    ::testing::Values(ScreenCase{"home", "EnergyButton", kEnergy, 0.4f},
                      ScreenCase{"energy", "EnergyDialog", kDialog, 0.4f},
                      ScreenCase{"settings", "VibrationButton", Color{0.18f, 0.75f, 0.35f, 1}, 0.03f},  // its "on" mark
                      ScreenCase{"rating", "RatingDialog", kDialog, 0.4f},
                      ScreenCase{"feedback", "FeedbackForm", kDialog, 0.1f},
                      ScreenCase{"consent", "ConsentDialog", kDialog, 0.4f},
                      ScreenCase{"alert", "AlertDialog", kDialog, 0.4f},
                      // The shop opens on the tab with the skin in use selected: its Use button.
                      ScreenCase{"shop-car", "ShopUse", Color{1.0f, 0.78f, 0.2f, 1}, 0.4f},
                      ScreenCase{"shop-zone", "ShopUse", Color{1.0f, 0.78f, 0.2f, 1}, 0.4f},
                      ScreenCase{"shop-trail", "ShopUse", Color{1.0f, 0.78f, 0.2f, 1}, 0.4f},
                      ScreenCase{"shop-emoji", "ShopUse", Color{1.0f, 0.78f, 0.2f, 1}, 0.4f},
                      ScreenCase{"confirm", "ConfirmDialog", kDialog, 0.4f}),
    [](const auto& info) {  // test names take letters and digits only
      std::string name = info.param.screen;
      std::erase(name, '-');
      return name;
    });

TEST(ScreensTest, AnUnknownNameOpensNothing) { EXPECT_FALSE(Screens::Open("shop-of-wonders")); }
}  // namespace
