// The map list, the map-unlock pop-up and the mini-map as the hub shows them.
#include <gtest/gtest.h>

#include <fstream>

#include "game/GameManager.h"
#include "game/MapsManager.h"
#include "match/MatchFixture.h"
#include "match/Zone.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/LevelListSlot.h"
#include "ui/MapIcon.h"
#include "ui/MiniMapView.h"
#include "ui/UIManager.h"

namespace {
// Plants best scores and photographs, or plays a map, and then reads the slots, the unlock panel
// and the mini-map through the hub's references. The slots take their state when ShowLevelList
// runs, so preferences and files must be in place before that call. One test follows a whole
// unlock, from the press on a slot through the score to the announcement and the start of the next
// map. The icon and the mini-map are judged by single pixels of their pictures.
class MapListTest : public MatchFixture {
protected:
  UIManager& hub() { return *UIManager::Instance; }
  MapsManager& maps() { return *MapsManager::Instance; }
  // at() throws on an index past the last slot, so a list that is too short fails the test
  // cleanly.
  LevelListSlot& slot(size_t k) { return *hub().levelListSlots.at(k); }
};

TEST_F(MapListTest, SlotsShowWhatUnlocksTheNextMap) {
  // The key is the prefix followed by the map's index, and the value is a percentage.
  PlayerPrefs::SetFloat(MapsManager::PLAYER_PREFS_BEST_FOR_LEVEL_ + "0", 100);
  PlayerPrefs::SetFloat(MapsManager::PLAYER_PREFS_BEST_FOR_LEVEL_ + "1", 40);
  PlayerPrefs::SetInt(MapsManager::PLAYER_PREFS_LAST_UNLOCKED_LEVEL, 1);
  hub().ShowLevelList();
  ASSERT_EQ(hub().levelListSlots.size(), maps().GetLevelList().size());
  EXPECT_TRUE(hub().mapRefs.LevelList->activeSelf());
  EXPECT_TRUE(slot(0).Crowns->gameObject().activeSelf()) << "100 % on the first map";
  EXPECT_EQ(slot(0).BestText->text, "100.00%");
  EXPECT_TRUE(slot(1).button->interactable);
  EXPECT_FALSE(slot(1).Crowns->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(slot(1).BestBarFill->fillAmount, 0.4f);
  ASSERT_TRUE(slot(1).Limit->gameObject().activeSelf()) << "the map unlocked last";
  // The mark turns a percentage into a place on a centred bar 307 wide: 0 % is -153.5, 100 % is
  // 153.5, and 51 % is 156.57 - 153.5 = 3.07.
  EXPECT_FLOAT_EQ(slot(1).Limit->anchoredPosition.x, 51.0f / 100 * 307 - 153.5f);
  EXPECT_FALSE(slot(0).Limit->gameObject().activeSelf());
  EXPECT_FALSE(slot(2).button->interactable);
  EXPECT_TRUE(slot(2).TextUnlock->gameObject().activeSelf());
  EXPECT_EQ(slot(2).TextUnlock->text, "Cover 51% of the precedent map to unlock");
  // The first locked map names its condition; the one after it shows the unknown text instead.
  EXPECT_TRUE(slot(3).TextUnlockUnknow->gameObject().activeSelf());
  EXPECT_FALSE(slot(3).TextUnlock->gameObject().activeSelf());
  const size_t n = hub().levelListSlots.size();
  // The bar counts steps between maps, not maps: with index 1 unlocked last it is one step of n -
  // 1, and it is full when the last map is open.
  EXPECT_FLOAT_EQ(hub().mapRefs.MapsBtnBar->fillAmount, 1.0f / float(n - 1)) << "two of n playable";
}

TEST_F(MapListTest, ASingleMapFillsTheBar) {
  // With one map n - 1 is zero, so the bar's share cannot come from that division. The levels are
  // cut before PopulateLevelList, which builds the slots from them.
  maps().Levels().resize(1);
  hub().PopulateLevelList();
  hub().ShowLevelList();
  ASSERT_EQ(hub().levelListSlots.size(), 1u);
  EXPECT_FLOAT_EQ(hub().mapRefs.MapsBtnBar->fillAmount, 1.0f);
}

TEST_F(MapListTest, AMissingOrUnreadablePhotographLeavesTheIcon) {
  PlayerPrefs::SetFloat(MapsManager::PLAYER_PREFS_BEST_FOR_LEVEL_ + "0", 60);
  PlayerPrefs::SetFloat(MapsManager::PLAYER_PREFS_BEST_FOR_LEVEL_ + "1", 60);
  PlayerPrefs::SetFloat(MapsManager::PLAYER_PREFS_BEST_FOR_LEVEL_ + "2", 60);
  const std::string folder = AppData::Folder() + "/";
  // Map 0 has none; map 1 a damaged file; map 2 a good one.
  std::ofstream(folder + LevelListSlot::ScreenshotFileName(maps().GetLevelList()[1].m_Order)) << "not a picture";
  // The width of 8 is what identifies this picture when the slot's texture is checked at the end.
  ASSERT_TRUE(Image(8, 8, Color(1, 0, 0, 1)).SavePng(folder + LevelListSlot::ScreenshotFileName(maps().GetLevelList()[2].m_Order)));
  hub().ShowLevelList();
  // Map 2 has to be open before its photograph says anything; the 60 % on map 1 is above the 51 %
  // its slot asks for.
  ASSERT_TRUE(slot(2).Level->m_Unlocked);
  for (size_t k : {0u, 1u}) {
    EXPECT_FALSE(slot(k).IconBest->gameObject().activeSelf()) << k;
    // Falls back to the slot's own icon texture, for the missing file and the damaged one alike.
    EXPECT_EQ(slot(k).Icon->texture, slot(k).iconTexture) << k;
  }
  EXPECT_TRUE(slot(2).IconBest->gameObject().activeSelf());
  ASSERT_NE(slot(2).IconBest->texture, nullptr);
  EXPECT_EQ(slot(2).IconBest->texture->width(), 8);
}

TEST_F(MapListTest, FiftyPercentOnTheFirstMapAnnouncesTheSecondAndPlaysIt) {
  hub().ShowLevelList();
  slot(0).button->Press();
  Step(2);
  ASSERT_TRUE(game->IsMapsGame());
  EXPECT_EQ(maps().CurrentLevelIndex(), 0);
  // 50 is enough on the first map, although the third map's slot asks for 51 % of the second.
  game->CheckBestScore(50);
  EXPECT_EQ(maps().NextLevel, 1);
  hub().Home();
  EXPECT_TRUE(hub().mapRefs.MapUnlockPanel->activeSelf());
  EXPECT_EQ(hub().mapRefs.MapUnlockName->text, maps().GetLevelList()[1].name);
  // Showing the panel resets NextLevel to -1, meaning nothing to announce, so another return home
  // does not repeat it.
  EXPECT_EQ(maps().NextLevel, -1) << "announced once";
  // This button both closes the panel and makes the announced map the current one.
  hub().mapRefs.MapUnlockButton->Press();
  EXPECT_FALSE(hub().mapRefs.MapUnlockPanel->activeSelf());
  EXPECT_EQ(maps().CurrentLevelIndex(), 1);
  EXPECT_TRUE(slot(1).button->interactable) << "the second map is playable";
  EXPECT_TRUE(hub().mapRefs.LevelList->activeSelf()) << "map mode: the list";
}

TEST_F(MapListTest, TheIconIsTheOutlineFilled) {
  // The corners touch the middle of each side, so the picture's own corners lie outside the
  // outline and must stay transparent.
  const std::vector<Vec2> diamond = {{0, -10}, {10, 0}, {0, 10}, {-10, 0}};
  const Image icon = MapIcon::Render(diamond, 64, Color(0, 1, 0, 1), Color(0, 0, 1, 1));
  EXPECT_EQ(icon.GetPixel(32, 32), Color(0, 1, 0, 1)) << "inside";
  EXPECT_EQ(icon.GetPixel(4, 4).a, 0.0f) << "outside";
  EXPECT_EQ(icon.GetPixel(1, 32), Color(0, 0, 1, 1)) << "the rim round the left corner";
  // A hollow outline shows that the shape itself is filled and not its bounding hull. The test
  // depends on index 6 staying such a map.
  const std::vector<Vec2> bay = maps().GetLevelList()[6].Outline2D();  // a ring open to one side
  const Image ring = MapIcon::Render(bay, 64, Color(0, 1, 0, 1), Color(0, 0, 1, 1));
  EXPECT_EQ(ring.GetPixel(32, 32).a, 0.0f) << "the bay's middle is water";
}

TEST_F(MapListTest, TheMiniMapDrawsTerritoriesInTheirColoursWhileTimeRemains) {
  // Set before the match starts, because the start decides whether the mini-map is shown.
  game->setTimeRemainMiniMap(120);
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  ASSERT_TRUE(hub().mapRefs.miniMapObject->activeSelf());
  Zone* bot = AddStillBot({50, 0});
  GrowTo(bot, 10);
  Step(20);
  MiniMapView* view = hub().mapRefs.miniMapObject->GetComponent<MiniMapView>();
  ASSERT_NE(view, nullptr);
  const Image& pic = view->picture();
  // (50, 0) on a radius-100 arena drawn over 104 % of it: right of the middle, a little inside.
  const int px = int((50 + 104.0f) / 208.0f * MiniMapView::kPixels);
  // The bot stands at y = 0, hence the middle row; its column is (50 + 104) / 208, about 0.74 of
  // the width.
  const int py = MiniMapView::kPixels / 2;
  const Color c = pic.GetPixel(px + 5, py + 5);  // beside the dot, inside the 10-unit territory
  EXPECT_NEAR(c.r, bot->color.r, 0.01f);
  EXPECT_NEAR(c.g, bot->color.g, 0.01f);
  hub().disableMiniMap();
  EXPECT_FALSE(hub().mapRefs.miniMapObject->activeSelf());
  // Switching the mini-map off also gives up whatever is left of the 120 set above.
  EXPECT_EQ(game->timeRemainMiniMap(), 0);
}

TEST_F(MapListTest, NoMiniMapWithoutTime) {
  game->setTimeRemainMiniMap(0);
  StartMatchAndLand();
  EXPECT_FALSE(hub().mapRefs.miniMapObject->activeSelf());
}
}  // namespace
