// What the SQLite store adds to the contract: the file outlives the object, its layout is
// one row per key in WAL mode, and a damaged file is kept aside while the game goes on.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/storage/FileBytes.h"
#include "platform/storage/LogCapture.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SqliteQuery.h"
#include "platform/storage/TempFolder.h"

namespace fs = std::filesystem;

namespace {
// The files of `folder` whose names start with `prefix` and hold ".damaged-".
std::vector<std::string> DamagedCopies(const TempFolder& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix + ".damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
      names.push_back(entry.path().string());
  }
  return names;
}

TEST(SqlitePreferenceStore, ReopenFindsEveryValue) {
  TempFolder folder;
  const std::string path = folder / "prefs.db";
  {
    auto store = OpenSqlitePreferenceStore(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("PLAYER_PREFS_BEST_SCORE", 87);
    store->SetFloat("SOUND_VOLUME", 0.25f);
    store->SetString("LAST_TIME_UPDATELIFE_BY_TIME", "1767225600000");
    store->SetInt("deleted", 1);
    store->DeleteKey("deleted");
  }
  auto store = OpenSqlitePreferenceStore(path);
  ASSERT_NE(store, nullptr);
  int best = 0;
  float volume = 0;
  std::string time;
  EXPECT_TRUE(store->GetInt("PLAYER_PREFS_BEST_SCORE", best));
  EXPECT_TRUE(store->GetFloat("SOUND_VOLUME", volume));
  EXPECT_TRUE(store->GetString("LAST_TIME_UPDATELIFE_BY_TIME", time));
  EXPECT_EQ(best, 87);
  EXPECT_EQ(volume, 0.25f);
  EXPECT_EQ(time, "1767225600000");
  EXPECT_FALSE(store->HasKey("deleted"));
}

TEST(SqlitePreferenceStore, CreatesMissingFolders) {
  TempFolder folder;
  auto store = OpenSqlitePreferenceStore(folder / "a/b/prefs.db");
  ASSERT_NE(store, nullptr);
  store->SetInt("k", 1);
  EXPECT_TRUE(fs::exists(folder / "a/b/prefs.db"));
}

TEST(SqlitePreferenceStore, TwoOpenStoresSeeEachOthersWrites) {
  // WAL lets a second connection (a second window of the game, a tool) read while one writes.
  TempFolder folder;
  auto first = OpenSqlitePreferenceStore(folder / "prefs.db");
  auto second = OpenSqlitePreferenceStore(folder / "prefs.db");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->SetInt("coins", 120);
  int coins = 0;
  EXPECT_TRUE(second->GetInt("coins", coins));
  EXPECT_EQ(coins, 120);
}

struct DamagedFile {
  const char* name;
  std::string bytes;
};

class DamagedStoreTest : public testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedStoreTest, IsKeptAsideAndAFreshStoreStarts) {
  TempFolder folder;
  const std::string path = folder / "prefs.db";
  std::string bytes = GetParam().bytes;
  if (bytes.empty()) {
    // A real store whose pages were overwritten in the middle.
    {
      auto store = OpenSqlitePreferenceStore(path);
      ASSERT_NE(store, nullptr);
      for (int i = 0; i < 500; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 8192u);
    for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = char(0xA5);
  }
  WriteBytes(path, bytes);

  LogCapture log;
  auto store = OpenSqlitePreferenceStore(path);
  ASSERT_NE(store, nullptr) << "the game goes on with an empty store";
  EXPECT_FALSE(store->HasKey("key1"));
  store->SetInt("after", 1);
  int after = 0;
  EXPECT_TRUE(store->GetInt("after", after));

  EXPECT_GE(log.Count("STORAGE"), 1);
  const auto copies = DamagedCopies(folder, "prefs.db");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadBytes(copies[0]), bytes) << "the damaged file is kept as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    testing::Values(DamagedFile{"NotADatabase", "this is a text file, not a database\n"},
                    DamagedFile{"TruncatedHeader", std::string("SQLite format 3\0\x10\x00", 18)},
                    DamagedFile{"GarbageBytes", std::string(4096, '\x5a')},
                    DamagedFile{"OverwrittenPages", ""}),
    [](const testing::TestParamInfo<DamagedFile>& info) { return info.param.name; });

TEST(SqlitePreferenceStore, SecondDamageKeepsBothCopies) {
  TempFolder folder;
  const std::string path = folder / "prefs.db";
  LogCapture log;
  WriteBytes(path, "first damaged file");
  ASSERT_NE(OpenSqlitePreferenceStore(path), nullptr);
  WriteBytes(path, "second damaged file");
  ASSERT_NE(OpenSqlitePreferenceStore(path), nullptr);
  EXPECT_EQ(DamagedCopies(folder, "prefs.db").size(), 2u);
}

TEST(SqlitePreferenceStore, UnopenablePathIsNoneWithALogLine) {
  TempFolder folder;
  WriteBytes(folder / "file", "x");
  LogCapture log;
  // A folder of the path is a file: nothing to set aside, nothing to open.
  EXPECT_EQ(OpenSqlitePreferenceStore(folder / "file/prefs.db"), nullptr);
  EXPECT_GE(log.Count("STORAGE"), 1);
  EXPECT_EQ(ReadBytes(folder / "file"), "x");
}

TEST(SqlitePreferenceStore, FileHoldsOneRowPerKeyInWalMode) {
  TempFolder folder;
  const std::string path = folder / "prefs.db";
  {
    auto store = OpenSqlitePreferenceStore(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 1);
    store->SetInt("coins", 2);
    store->SetFloat("volume", 0.5f);
    store->SetString("name", "Ann");
    store->SetString("name", "Bo");
  }
  EXPECT_EQ(SqliteQuery(path, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(SqliteQuery(path, "SELECT count(*) FROM prefs"), "3");
  EXPECT_EQ(SqliteQuery(path, "SELECT type || ':' || value FROM prefs WHERE key = 'coins'"), "0:2");
  EXPECT_EQ(SqliteQuery(path, "SELECT type || ':' || value FROM prefs WHERE key = 'volume'"), "1:0.5");
  EXPECT_EQ(SqliteQuery(path, "SELECT type || ':' || value FROM prefs WHERE key = 'name'"), "2:Bo");
}
}  // namespace
