// The end screen's photograph and frame as the GLES 2 backend draws them: the photograph is
// the centred square of half the window on any window shape, with the territory in its
// middle; the end screen shows the copy inside its frame; a photograph that cannot be written
// leaves the gallery as it was; each photograph remembers its match's replay.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/MapDatas.h"
#include "game/MapsManager.h"
#include "geometry/LogCapture.h"
#include "main/Screens.h"
#include "platform/ui/UIImage.h"
#include "ui/LevelListSlot.h"
#include "replay/ReplayStore.h"
#include "ui/HubGlFixture.h"

namespace {
const Color kFrameBack{0.93f, 0.95f, 0.98f, 1};
}

class EndScreenPixelTest : public HubGlFixture {
protected:
  void Window(int w, int h) {
    scene->System<RenderSystem>().SetTargetSize(w, h);
    Input::SetScreenSize({float(w), float(h)});
    Step(1);
  }
  // A match (on the current map) whose human grew a territory of `radius`, ended by its
  // final death.
  void EndMatch(float radius = 9, bool inMap = false) {
    if (inMap) game->PlayInMap();
    else game->Play(false);
    StepSeconds(1.3f);
    Player* human = registry().myPlayer.get();
    ASSERT_NE(human, nullptr);
    Freeze(human);
    GrowTo(human->PlayerZone(), radius);
    human->_killer = human;
    human->Die();
    StepSeconds(2.1f);
    ASSERT_EQ(ShownGroups(), "GameOver");
  }
};

TEST_F(EndScreenPixelTest, ThePhotographIsTheCentredSquareOfHalfTheWindowOnAnyShape) {
  struct Shape {
    const char* name;
    int width, height, side;
  };
  for (const Shape s : {Shape{"portrait", 1080, 1920, 540}, {"landscape", 1920, 1080, 540}, {"square", 1000, 1000, 500}}) {
    SCOPED_TRACE(s.name);
    Window(s.width, s.height);
    EndMatch();
    ASSERT_FALSE(hub->screenItems.ScreenshotPaths.empty());
    const std::string path = hub->screenItems.ScreenshotPaths.back();
    const std::string prefix = "screenshots/screen_" + std::to_string(s.side) + "x" + std::to_string(s.side) + "_";
    EXPECT_EQ(path.rfind(prefix, 0), 0u) << path;
    Image photo;
    ASSERT_TRUE(Image::LoadFile(AppData::Folder() + "/" + path, photo));
    EXPECT_EQ(photo.width, s.side);
    EXPECT_EQ(photo.height, s.side);
    // The territory in the middle, the frame's backing at the corners.
    EXPECT_FALSE(Near(photo.GetPixel(s.side / 2, s.side / 2), kFrameBack, 0.1f));
    for (const auto [x, y] : {std::pair{2, 2}, {s.side - 3, 2}, {2, s.side - 3}, {s.side - 3, s.side - 3}})
      EXPECT_TRUE(Near(photo.GetPixel(x, y), kFrameBack, 0.05f)) << x << "," << y;
    ASSERT_TRUE(Press("HomeButton"));
  }
  EXPECT_EQ(hub->screenItems.ScreenshotPaths.size(), 3u);
}

TEST_F(EndScreenPixelTest, TheEndScreenShowsTheTerritoryInItsFrame) {
  EndMatch();
  const Image drawn = Capture();
  int all = 0;
  const int backing = CountInside(drawn, "EndZoneFrame", kFrameBack, 0.05f, 2, &all);
  ASSERT_GT(all, 0);
  EXPECT_GT(backing, all / 10) << "the frame's backing shows round the copy";
  EXPECT_LT(backing, all * 9 / 10) << "the copy covers part of the frame";
  // The window turned to landscape under the end screen: the view follows its frame.
  Window(kHeight, kWidth);
  const Image turned = Capture();
  int inFrame = 0;
  const int backingTurned = CountInside(turned, "EndZoneFrame", kFrameBack, 0.05f, 1, &inFrame);
  ASSERT_GT(inFrame, 0);
  EXPECT_GT(backingTurned, inFrame / 10);
  int everywhere = 0;
  for (int y = 0; y < turned.height; ++y)
    for (int x = 0; x < turned.width; ++x) everywhere += Near(turned.GetPixel(x, y), kFrameBack, 0.05f) ? 1 : 0;
  EXPECT_LT(everywhere - backingTurned, inFrame / 20) << "nothing of the view lies outside the frame";
  Window(kWidth, kHeight);
  // Gone once home: the copy and its camera.
  ASSERT_TRUE(Press("HomeButton"));
  EXPECT_FALSE(registry().EndZone);
  EXPECT_LT(CountInside(Capture(), "EndZoneFrame", kFrameBack, 0.05f, 2), all / 50) << "only the arena shows there";
}

TEST_F(EndScreenPixelTest, APhotographThatCannotBeWrittenLeavesTheGalleryAsItWas) {
  EndMatch();
  ASSERT_EQ(hub->screenItems.ScreenshotPaths.size(), 1u);
  const std::string stored = PlayerPrefs::GetString(ScreenshotItems::kKey, "");
  ASSERT_TRUE(Press("HomeButton"));
  // The photographs' folder replaced by a file: nothing can be written into it.
  std::filesystem::remove_all(AppData::Folder() + "/screenshots");
  ASSERT_TRUE(AppData::WriteText("screenshots", "not a folder"));
  LogCapture log;
  EndMatch();
  EXPECT_EQ(log.Count("could not be written"), 1u);
  EXPECT_EQ(hub->screenItems.ScreenshotPaths.size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetString(ScreenshotItems::kKey, ""), stored);
}

TEST_F(EndScreenPixelTest, EachPhotographRemembersItsMatchsReplay) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  const std::string replay = ReplayStore::Save(Replay{}, 3'000);  // as the window saves it at the final death
  human->_killer = human;
  human->Die();
  StepSeconds(2.1f);
  ASSERT_EQ(hub->screenItems.ScreenshotPaths.size(), 1u);
  EXPECT_EQ(hub->screenItems.ReplayOf(hub->screenItems.ScreenshotPaths[0]), replay);
  ScreenshotItems stored;
  stored.Load();
  EXPECT_EQ(stored.ReplayOf(stored.ScreenshotPaths.at(0)), replay);
}

TEST_F(EndScreenPixelTest, AMapsBestMatchIsPhotographedForTheMapList) {
  MapsManager* maps = MapsManager::Instance;
  ASSERT_NE(maps, nullptr);
  ASSERT_FALSE(maps->GetLevelList().empty());
  maps->SetCurrentLevel(0);  // the first map: always playable, so its slot shows the best match
  const std::string file = LevelListSlot::ScreenshotFileName(maps->GetCurrentLevel()->m_Order);
  EndMatch(6, true);
  ASSERT_TRUE(AppData::Exists(file)) << file;
  Image photo;
  ASSERT_TRUE(Image::LoadFile(AppData::Folder() + "/" + file, photo));
  EXPECT_EQ(photo.width, photo.height);
  ASSERT_TRUE(Press("HomeButton"));  // the map list shows in map mode
  ASSERT_FALSE(hub->levelListSlots.empty());
  EXPECT_TRUE(hub->levelListSlots[0]->IconBest && hub->levelListSlots[0]->IconBest->gameObject().activeSelf());
}

TEST_F(EndScreenPixelTest, TheNamedEndScreenShowsAMatchsEnd) {
  ASSERT_TRUE(Screens::Open("endscreen"));
  StepSeconds(4.5f);
  ASSERT_EQ(ShownGroups(), "GameOver");
  int all = 0;
  const int backing = CountInside(Capture(), "EndZoneFrame", kFrameBack, 0.05f, 2, &all);
  EXPECT_GT(backing, all / 10);
  EXPECT_LT(backing, all * 9 / 10);
  EXPECT_EQ(TextOf("bestComboText"), "x3");
}

TEST_F(EndScreenPixelTest, TheNamedGalleryShowsFivePhotographs) {
  ASSERT_TRUE(Screens::Open("gallery"));
  StepSeconds(1);
  ASSERT_NE(ui().Find("Pokedex"), nullptr);
  EXPECT_EQ(ShownGroups(), "Home");
  int slots = 0;
  for (Transform* t : hub->endRefs.PokedexContent->transform().children())
    if (t->gameObject().activeSelf()) {
      ++slots;
      EXPECT_NE(t->GetChild(0)->gameObject().GetComponent<UIImage>()->texture, nullptr);
    }
  EXPECT_EQ(slots, 5);
  // Each picture drawn: the photographs' light backing fills much of the first slot.
  int all = 0;
  const int backing = CountInside(Capture(), "Photo", kFrameBack, 0.06f, 4, &all);
  EXPECT_GT(backing, all / 5);
}
