// The static face the game calls: defaults without a store, and the installed store's values.
#include <gtest/gtest.h>

#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/LogCapture.h"

namespace {
// Exercises the static PlayerPrefs functions with no store, a memory store and an unsaved store.
// The installed store is shared by the whole process, so each test installs what it needs and
// TearDown removes it, leaving nothing for the next test.
class PlayerPrefsTest : public testing::Test {
protected:
  void TearDown() override { PlayerPrefs::Install(nullptr); }
};

TEST_F(PlayerPrefsTest, WithoutAStoreReadsGiveDefaultsAndWritesAreDroppedWithALine) {
  PlayerPrefs::Install(nullptr);
  // The capture starts after Install, so the counts below cover the reads and writes alone.
  LogCapture log;
  EXPECT_EQ(PlayerPrefs::Current(), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("coins", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("name", "Guest"), "Guest");
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  EXPECT_EQ(log.Count("STORAGE"), 0) << "reads are silent";

  PlayerPrefs::SetInt("coins", 1);
  PlayerPrefs::SetFloat("volume", 1);
  PlayerPrefs::SetString("name", "Ann");
  EXPECT_EQ(log.Count("STORAGE"), 3) << "one line per dropped write";
}

// The store is empty and the calls pass no default, so the results are the ones declared by
// PlayerPrefs.
TEST_F(PlayerPrefsTest, DefaultsAreTheDeclaredOnes) {
  PlayerPrefs::Install(MakeMemoryPreferenceStore());
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
}

TEST_F(PlayerPrefsTest, UsesTheInstalledStore) {
  PlayerPrefs::Install(MakeMemoryPreferenceStore());
  PlayerPrefs::SetInt("PLAYER_PREFS_BEST_SCORE", 42);
  PlayerPrefs::SetFloat("SOUND_VOLUME", 0.75f);
  PlayerPrefs::SetString("quest_3", "1,0,2");
  EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_PREFS_BEST_SCORE", -1), 42);
  EXPECT_EQ(PlayerPrefs::GetFloat("SOUND_VOLUME", -1), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetString("quest_3", "none"), "1,0,2");
  // The key holds the int 42; a read as text does not convert it and returns the caller's default.
  EXPECT_EQ(PlayerPrefs::GetString("PLAYER_PREFS_BEST_SCORE", "wrong type"), "wrong type");
  EXPECT_TRUE(PlayerPrefs::HasKey("quest_3"));
  PlayerPrefs::DeleteKey("quest_3");
  EXPECT_FALSE(PlayerPrefs::HasKey("quest_3"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("PLAYER_PREFS_BEST_SCORE"));
}

TEST_F(PlayerPrefsTest, InstallReplacesTheStore) {
  PlayerPrefs::Install(MakeMemoryPreferenceStore());
  PlayerPrefs::SetInt("coins", 10);
  PlayerPrefs::Install(MakeMemoryPreferenceStore());
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}
// Read-only means that writes do not last, not that they are refused: the unsaved store reports
// true yet returns the 3 just set, where a missing key would give 0.
TEST_F(PlayerPrefsTest, IsReadOnlyFollowsTheStore) {
  PlayerPrefs::Install(nullptr);
  EXPECT_TRUE(PlayerPrefs::IsReadOnly()) << "without a store nothing is saved";
  PlayerPrefs::Install(MakeMemoryPreferenceStore());
  EXPECT_FALSE(PlayerPrefs::IsReadOnly());
  PlayerPrefs::Install(MakeUnsavedPreferenceStore());
  EXPECT_TRUE(PlayerPrefs::IsReadOnly());
  PlayerPrefs::SetInt("coins", 3);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3) << "still kept for the run";
}
}  // namespace
