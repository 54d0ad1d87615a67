// Every named screen opens on the running game and is drawn: its panel's colour fills the
// panel's rectangle in the off-screen frame.
#include <gtest/gtest.h>

#include <string>

#include "main/Screens.h"
#include "platform/services/LocalShareService.h"
#include "platform/services/Services.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/HubGlFixture.h"

namespace {
const Color kDialog{0.1f, 0.13f, 0.22f, 1};
const Color kEnergy{0.23f, 0.47f, 0.68f, 1};

struct ScreenCase {
  const char* screen;
  const char* widget;  // whose rectangle is looked at
  Color color;
  float share;         // at least this share of its pixels
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.screen; }

class ScreenPixelTest : public HubGlFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
  void BeforeScene() override {
    if (std::string(GetParam().screen) == "consent") PlayerPrefs::DeleteKey("accept_private_policy");
  }
};

TEST_P(ScreenPixelTest, ThePanelIsDrawn) {
  const ScreenCase& c = GetParam();
  ASSERT_TRUE(Screens::Open(c.screen));
  StepSeconds(0.5f);
  ASSERT_NE(ui().Find(c.widget), nullptr) << c.widget << " is shown";
  int all = 0;
  const int near = CountInside(Capture(), c.widget, c.color, 0.06f, 4, &all);
  ASSERT_GT(all, 0);
  EXPECT_GE(float(near) / float(all), c.share);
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
                      ScreenCase{"confirm", "ConfirmDialog", kDialog, 0.4f},
                      ScreenCase{"video", "HouseVideoCar", Color{0.95f, 0.3f, 0.25f, 1}, 0.6f},
                      ScreenCase{"revive", "RvPopUp", kDialog, 0.3f},
                      ScreenCase{"gift", "AlertDialog", kDialog, 0.4f},
                      ScreenCase{"daily-bonus", "DailyBonusDialog", kDialog, 0.4f}),
    [](const auto& info) {  // test names take letters and digits only
      std::string name = info.param.screen;
      std::erase(name, '-');
      return name;
    });

TEST(ScreensTest, AnUnknownNameOpensNothing) { EXPECT_FALSE(Screens::Open("shop-of-wonders")); }
}  // namespace

namespace {
using ShareGlTest = HubGlFixture;

// The share draws the screen as it stands and hands the share sheet a PNG in the data folder.
TEST_F(ShareGlTest, TheSharedPictureIsTheScreenWrittenInTheDataFolder) {
  auto* share = Services::Install(std::make_unique<LocalShareService>());
  game->shareOnScocial();
  Step(1);
  ASSERT_EQ(share->History().size(), 1u);
  const std::string path = share->History()[0].filePath;
  EXPECT_EQ(path, AppData::Folder() + "/cache/shared img.png");
  Image shared;
  ASSERT_TRUE(Image::LoadFile(path, shared));
  EXPECT_EQ(shared.width, kWidth);
  EXPECT_EQ(shared.height, kHeight);
  const Image now = Capture();
  int same = 0, all = 0;
  for (int y = 0; y < kHeight; y += 16)
    for (int x = 0; x < kWidth; x += 16, ++all) same += Near(shared.GetPixel(x, y), now.GetPixel(x, y), 0.05f);
  EXPECT_GT(same, all * 9 / 10) << "the home screen, as drawn";
}
}  // namespace
