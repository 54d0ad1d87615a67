// The end screen's texts and the gallery's list: the duration text, the square kept of a frame
// of any shape, unique file names, the list's bound of 100 with missing files dropped, and the
// stored list read back (or, damaged, read as empty).
#include <gtest/gtest.h>

#include <string>

#include "common/LocalDateTime.h"
#include "geometry/LogCapture.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"
#include "ui/EndZoneFraming.h"
#include "ui/ScreenshotItems.h"
#include "ui/UIManager.h"

namespace {
struct DurationCase {
  int seconds;
  const char* text;
};

// Below an hour the seconds are not padded, so 65 gives 1:5, and zero minutes print as 00. From
// 3600 on the minutes are padded and the seconds dropped: 7199 is 1 h 59 min 59 s and reads 1 h 59
// min. Hours run past a day, 90061 giving 25, and negative input reads as zero.
TEST(EndScreenText, DurationsBelowAnHourAsMinutesAndSecondsAboveAsHoursAndMinutes) {
  for (const DurationCase& c : {DurationCase{0, "00:0"}, {5, "00:5"}, {75, "1:15"}, {65, "1:5"}, {600, "10:0"},
                                {3599, "59:59"}, {3600, "1 h 00 min"}, {3900, "1 h 05 min"}, {7199, "1 h 59 min"},
                                {90061, "25 h 01 min"}, {-5, "00:0"}, {-4000, "00:0"}})
    EXPECT_EQ(UIManager::convertCountDownTimeToText(c.seconds), c.text) << c.seconds << " s";
}

struct SquareCase {
  const char* shape;
  int width, height;  // the half-size frame, pixels
  int side, x, y;
};

// The side is the shorter edge and the offset is half of what is left on the longer one: (960 -
// 540) / 2 = 210. An odd remainder rounds down, so 541 x 960 gives (960 - 541) / 2 = 209.
TEST(EndZoneFramingTest, TheCentredSquareFitsEveryWindowShape) {
  for (const SquareCase& c : {SquareCase{"portrait 1080x1920", 540, 960, 540, 0, 210},
                              {"landscape 1920x1080", 960, 540, 540, 210, 0},
                              {"square 1000x1000", 500, 500, 500, 0, 0},
                              {"odd 541x960", 541, 960, 541, 0, 209}}) {
    const EndZoneFraming::Square s = EndZoneFraming::SquareOf(c.width, c.height);
    EXPECT_EQ(s.side, c.side) << c.shape;
    EXPECT_EQ(s.x, c.x) << c.shape;
    EXPECT_EQ(s.y, c.y) << c.shape;
    EXPECT_LE(s.x + s.side, c.width) << c.shape;
    EXPECT_LE(s.y + s.side, c.height) << c.shape;
  }
}

class GalleryListTest : public ::testing::Test {
protected:
  void SetUp() override {
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    AppData::SetFolder(folder.Path());
  }
  // A photograph file in the data folder, listed.
  std::string Photo(int n) {
    // The file is written on each call, so using this helper just to name an expected path also
    // puts that file on disk again.
    const std::string path = std::string(ScreenshotItems::kFolder) + "/photo_" + std::to_string(n) + ".png";
    EXPECT_TRUE(AppData::WriteBytes(path, "png"));
    return path;
  }
  TempFolder folder;
  ScreenshotItems items;
};

TEST_F(GalleryListTest, TheHundredAndFirstPhotographDeletesTheOldest) {
  for (int n = 0; n < 100; ++n) items.Add(Photo(n), "", UIManager::MaxScreenshotNumber);
  ASSERT_EQ(items.ScreenshotPaths.size(), 100u);
  // Copied before the next Add, which removes the front entry; asking Photo(0) for the path
  // afterwards would recreate the file whose deletion is checked.
  const std::string oldest = items.ScreenshotPaths.front();
  items.Add(Photo(100), "", UIManager::MaxScreenshotNumber);
  EXPECT_EQ(items.ScreenshotPaths.size(), 100u);
  EXPECT_FALSE(AppData::Exists(oldest)) << "its file is deleted";
  EXPECT_EQ(items.ScreenshotPaths.front(), Photo(1));
  EXPECT_EQ(items.ScreenshotPaths.back(), Photo(100));
}

TEST_F(GalleryListTest, EntriesWhoseFileIsGoneAreDroppedSoTheListNeverPassesTheBound) {
  // Entry 50 alone carries a replay, because it is one of the two whose files disappear below.
  for (int n = 0; n < 100; ++n) items.Add(Photo(n), n == 50 ? "match-1.vrp" : "", UIManager::MaxScreenshotNumber);
  // The oldest and a middle one removed behind the game's back.
  ASSERT_TRUE(AppData::Delete(items.ScreenshotPaths[0]));
  // Index 50 is still photo 50: deleting a file through AppData leaves the list itself untouched
  // until the next Add.
  ASSERT_TRUE(AppData::Delete(items.ScreenshotPaths[50]));
  items.Add(Photo(100), "", UIManager::MaxScreenshotNumber);
  // 100 entries less the two without files leave 98, and the new one makes 99.
  EXPECT_EQ(items.ScreenshotPaths.size(), 99u);
  for (const std::string& p : items.ScreenshotPaths) EXPECT_TRUE(AppData::Exists(p)) << p;
  EXPECT_EQ(items.ReplayOf(Photo(50)), "") << "the link goes with its photograph";
  EXPECT_TRUE(AppData::Exists(Photo(1))) << "nothing else deleted while under the bound";
}

TEST_F(GalleryListTest, TwoPhotographsInTheSameSecondGetTwoNames) {
  LocalDateTime at;
  at.year = 2026, at.month = 12, at.day = 25, at.hour = 8, at.minute = 5, at.second = 9;
  const std::string first = ScreenshotItems::NewFileName(540, 540, at);
  EXPECT_EQ(first, "screenshots/screen_540x540_2026-12-25_08-05-09.png");
  ASSERT_TRUE(AppData::WriteBytes(first, "png"));
  const std::string second = ScreenshotItems::NewFileName(540, 540, at);
  EXPECT_NE(second, first);
  // rfind with position 0 can match only at the start, so this is a prefix test: the second name
  // keeps size and time and differs after them.
  EXPECT_EQ(second.rfind("screenshots/screen_540x540_2026-12-25_08-05-09", 0), 0u) << second;
  // The second name is now taken too, so the third call, with the same size and time, has to get
  // past more than one existing file.
  ASSERT_TRUE(AppData::WriteBytes(second, "png"));
  EXPECT_NE(ScreenshotItems::NewFileName(540, 540, at), second);
}

TEST_F(GalleryListTest, TheStoredListIsReadBackWithItsReplays) {
  items.Add(Photo(1), "match-0000000000001.vrp", 100);
  items.Add(Photo(2), "", 100);
  items.Save();
  // A fresh object, so whatever it holds after Load came from the stored text and not from memory.
  ScreenshotItems again;
  again.Load();
  EXPECT_EQ(again.ScreenshotPaths, items.ScreenshotPaths);
  EXPECT_EQ(again.ReplayOf(Photo(1)), "match-0000000000001.vrp");
  EXPECT_EQ(again.ReplayOf(Photo(2)), "");
}

TEST_F(GalleryListTest, ADamagedListIsReadAsEmptyAndUnsafePathsAreLeftOut) {
  // Three kinds of damage: text that is no JSON, JSON that is an array instead of an object, and
  // an object whose list is a number.
  for (const char* text : {"not json", "[1,2]", "{\"ScreenshotPaths\": 3}"}) {
    PlayerPrefs::SetString(ScreenshotItems::kKey, text);
    // Made anew in each round, so the count of one message belongs to this text alone.
    LogCapture log;
    items.Load();
    EXPECT_TRUE(items.ScreenshotPaths.empty()) << text;
    EXPECT_EQ(log.Count("is damaged"), 1u) << text;
  }
  // Here the list is well formed and is filtered entry by entry: the absolute path, the one
  // climbing out of the folder and the number go, the relative path stays. No file a.png was
  // written, so Load keeps an entry without looking for its file.
  PlayerPrefs::SetString(ScreenshotItems::kKey,
                         R"({"ScreenshotPaths": ["screenshots/a.png", "/etc/passwd", "../b.png", 7]})");
  items.Load();
  EXPECT_EQ(items.ScreenshotPaths, std::vector<std::string>{"screenshots/a.png"});
}
}  // namespace
