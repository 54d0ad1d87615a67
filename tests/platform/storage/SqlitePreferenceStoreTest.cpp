// What the SQLite store adds to the contract: the file outlives the object, its layout is
// one row per key in WAL mode, and a damaged file is kept aside while the game goes on.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/storage/FaultyVfs.h"
#include "platform/storage/FileBytes.h"
#include "platform/storage/LogCapture.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SqliteQuery.h"
#include "platform/storage/TempFolder.h"

namespace fs = std::filesystem;

namespace {
// The files of `folder` whose names start with `prefix` and hold ".damaged-".
std::vector<std::string> DamagedCopies(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // SQLite's side files of a set-aside database are skipped, so one damaged store counts as one
    // copy.
    if (name.starts_with(prefix + ".damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
      names.push_back(entry.path().string());
  }
  return names;
}
std::vector<std::string> DamagedCopies(const TempFolder& folder, const std::string& prefix) {
  return DamagedCopies(folder.Path(), prefix);
}

// The first store is closed at the end of the inner block, so the second can know the values only
// from the file. The time exceeds the int range and is therefore kept as text.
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
  // The second store was opened before the write, so values loaded once at open would not be
  // enough to pass.
  EXPECT_TRUE(second->GetInt("coins", coins));
  EXPECT_EQ(coins, 120);
}

// Bytes to place at the store's path before opening; empty bytes tell the test to build a real
// store and damage it.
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
      // The store is closed before its bytes are read, because closing the last connection moves
      // the WAL content into the main file.
      auto store = OpenSqlitePreferenceStore(path);
      ASSERT_NE(store, nullptr);
      // 500 values of 200 characters give about 100,000 bytes, enough to fill many pages.
      for (int i = 0; i < 500; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 8192u);
    // The first 4096 bytes stay intact, so the file still begins like a database; after that every
    // seventh byte is overwritten.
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
  // Compared after the fresh store has been written to, which shows that the new writes did not
  // touch the copy.
  EXPECT_EQ(ReadBytes(copies[0]), bytes) << "the damaged file is kept as it was";
}

// The length 18 keeps the nul bytes in the literal: SQLite's 16-byte opening text and two more
// bytes, far short of the full 100-byte header. The empty last entry selects the store built
// inside the test.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    testing::Values(DamagedFile{"NotADatabase", "this is a text file, not a database\n"},
                    DamagedFile{"TruncatedHeader", std::string("SQLite format 3\0\x10\x00", 18)},
                    DamagedFile{"GarbageBytes", std::string(4096, '\x5a')},
                    DamagedFile{"OverwrittenPages", ""}),
    [](const testing::TestParamInfo<DamagedFile>& info) { return info.param.name; });

// Each store is a temporary that closes at the end of its statement, so the second text replaces a
// closed file. The two copies are made in quick succession and must still get different names.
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
  // The file standing in the way must be neither replaced nor moved.
  EXPECT_EQ(ReadBytes(folder / "file"), "x");
}

// Five writes to three keys must leave three rows holding the latest values. The type column reads
// 0 for int, 1 for float and 2 for text, so coins gives 0:2. WAL mode is recorded in the file, so
// the query's own connection sees it.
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
// A sound store with a few values, closed.
void WriteSoundStore(const std::string& path) {
  auto store = OpenSqlitePreferenceStore(path);
  // A fatal assertion leaves just this helper, not the calling test, though the failure is still
  // recorded.
  ASSERT_NE(store, nullptr);
  store->SetInt("playerCoin", 1250);
  store->SetString("PLAYER_PREFS_PLAYER_NAME", "Ann");
}

TEST(SqlitePreferenceStore, OpenChecksEveryIndexAgainstItsTable) {
  // An index whose entries no longer match its table: pages are sound (a quick check passes),
  // only the full check sees that lookups through the index would miss rows.
  TempFolder folder;
  const std::string path = folder / "prefs.db";
  WriteSoundStore(path);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The index is built on type, so its entries hold 0 and 2. Rewriting its definition in the
    // schema table then claims they are values, 1250 and Ann, without rebuilding anything.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE INDEX by_type ON prefs(type);"
                           "PRAGMA writable_schema=ON;"
                           "UPDATE sqlite_master SET sql = 'CREATE INDEX by_type ON prefs(value)' WHERE name = 'by_type';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  // Confirms the premise: if the quick check already failed, the test would not show that opening
  // runs the full one.
  ASSERT_EQ(SqliteQuery(path, "PRAGMA quick_check"), "ok");
  LogCapture log;
  auto store = OpenSqlitePreferenceStore(path);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey("playerCoin")) << "the damaged file was set aside";
  EXPECT_EQ(DamagedCopies(folder, "prefs.db").size(), 1u);
}

// One way for the disk to fail, and whether opening is still expected to give a store.
struct Fault {
  const char* name;
  FaultyVfs::Fault fault;
  bool opens;  // read-only
};

class StoreFaultTest : public testing::TestWithParam<Fault> {};

// A full disk or an I/O error says nothing about the file: it is never set aside, and what
// can still be read is shown.
TEST_P(StoreFaultTest, FailingDiskNeverSetsASoundStoreAside) {
  TempFolder folder;
  const std::string path = folder / "prefs.db";
  WriteSoundStore(path);
  const std::string before = ReadBytes(path);
  {
    // Declared before the store so that it outlives it. The fault is armed before opening, so it
    // strikes the open itself and not a later write.
    FaultyVfs vfs;
    vfs.Arm(GetParam().fault);
    LogCapture log;
    auto store = OpenSqlitePreferenceStore(path);
    EXPECT_GE(log.Count("STORAGE"), 1);
    if (GetParam().opens) {
      ASSERT_NE(store, nullptr);
      EXPECT_TRUE(store->IsReadOnly());
      int coins = 0;
      EXPECT_TRUE(store->GetInt("playerCoin", coins));
      EXPECT_EQ(coins, 1250);
    } else {
      EXPECT_EQ(store, nullptr);
    }
  }
  EXPECT_TRUE(DamagedCopies(folder, "prefs.db").empty());
  // The main file must be byte for byte the same, whether or not the store opened.
  EXPECT_EQ(ReadBytes(path), before);
  // The faulty file system went out of scope above, so this open uses the real one and must be
  // writable again.
  auto store = OpenSqlitePreferenceStore(path);
  ASSERT_NE(store, nullptr);
  int coins = 0;
  EXPECT_TRUE(store->GetInt("playerCoin", coins)) << "the next start finds its progress";
  EXPECT_EQ(coins, 1250);
  EXPECT_FALSE(store->IsReadOnly());
}

// With a full disk the existing pages can still be read, so a read-only store is expected; with
// failing reads there is nothing to show and the result is null.
INSTANTIATE_TEST_SUITE_P(Disks, StoreFaultTest,
                         testing::Values(Fault{"DiskFull", FaultyVfs::Fault::DiskFull, true},
                                         Fault{"ReadError", FaultyVfs::Fault::ReadError, false}),
                         [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

TEST(SqlitePreferenceStore, WritesThatFailAreKeptForTheRun) {
  TempFolder folder;
  const std::string path = folder / "prefs.db";
  WriteSoundStore(path);
  // Must be declared before the store, which keeps using its method table until it is closed.
  FaultyVfs vfs;
  auto store = OpenSqlitePreferenceStore(path);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->IsReadOnly());
  // Armed after a normal open, so the store begins writable and becomes read-only at the first
  // write that fails.
  vfs.Arm(FaultyVfs::Fault::DiskFull);
  LogCapture log;
  store->SetInt("playerCoin", 1300);
  store->DeleteKey("PLAYER_PREFS_PLAYER_NAME");
  store->SetString("late", "x");
  EXPECT_TRUE(store->IsReadOnly());
  EXPECT_EQ(log.Count("STORAGE"), 1) << "one line, not one per write";
  int coins = 0;
  EXPECT_TRUE(store->GetInt("playerCoin", coins));
  EXPECT_EQ(coins, 1300);
  // The failed deletion also counts for the run: the row is still in the file, but the store must
  // hide it.
  EXPECT_FALSE(store->HasKey("PLAYER_PREFS_PLAYER_NAME"));
  EXPECT_TRUE(store->HasKey("late"));

  vfs.Arm(FaultyVfs::Fault::None);  // room again: the next write of a key reaches the file
  store->SetInt("playerCoin", 1400);
  store.reset();
  EXPECT_EQ(SqliteQuery(path, "SELECT value FROM prefs WHERE key = 'playerCoin'"), "1400");
  // Changes that failed earlier are not replayed when room returns. Only playerCoin was written
  // again, so the file has 1400 but still holds the name that was deleted in memory.
  EXPECT_EQ(SqliteQuery(path, "SELECT value FROM prefs WHERE key = 'PLAYER_PREFS_PLAYER_NAME'"), "Ann");
}

// Runs `check` in a child process that cannot write what root could: as the user nobody when
// the tests run as root (permission bits do not bind root). True when the child passed.
bool PassesWithoutWriteRights(const std::function<void()>& check) {
  // The child works on its own copy of the test's memory, so its failures cannot reach the
  // parent's results; the exit status carries them back.
  const pid_t child = fork();
  if (child == 0) {
    // The group is changed first, because after setuid the process no longer has the right to
    // change it.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    check();
    // _exit ends the child at once, without running exit handlers or the rest of the test program
    // a second time.
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal has no exit code and counts as not passed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Protection {
  const char* name;
  bool file, folder;  // made read-only
};

class ReadOnlyStoreTest : public testing::TestWithParam<Protection> {};

TEST_P(ReadOnlyStoreTest, OpensReadOnlyAndKeepsNewWritesInMemory) {
  TempFolder folder;
  const std::string data = folder / "data";
  const std::string path = data + "/prefs.db";
  fs::create_directories(data);
  WriteSoundStore(path);
  const std::string before = ReadBytes(path);
  // The child may run as another user, who needs to pass through the temporary folder to reach the
  // data folder.
  fs::permissions(folder.Path(), fs::perms(0755));
  // The store is written before the rights are taken away. Where a part is to stay writable, the
  // mode grants writing to everyone, since the child may not be the owner.
  fs::permissions(path, fs::perms(GetParam().file ? 0444 : 0666));
  // In a read-only folder SQLite cannot create its -wal and -shm files, so the store has to open
  // read-only even when the database file itself is writable.
  fs::permissions(data, fs::perms(GetParam().folder ? 0555 : 0777));

  EXPECT_TRUE(PassesWithoutWriteRights([&] {
    LogCapture log;
    auto store = OpenSqlitePreferenceStore(path);
    // On failure this leaves the lambda, and the child then exits with 1, which fails the outer
    // expectation.
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->IsReadOnly());
    EXPECT_EQ(log.Count("STORAGE"), 1) << "the player is told once";
    int coins = 0;
    EXPECT_TRUE(store->GetInt("playerCoin", coins)) << "progress is still shown";
    EXPECT_EQ(coins, 1250);
    store->SetInt("playerCoin", 1300);
    store->SetInt("lives", 4);
    EXPECT_TRUE(store->GetInt("playerCoin", coins));
    EXPECT_EQ(coins, 1300);
    EXPECT_TRUE(store->HasKey("lives"));
  }));
  // Write permission is given back so that the files can be deleted when the test is over.
  fs::permissions(data, fs::perms(0777));
  EXPECT_EQ(ReadBytes(path), before) << "nothing was written";
  EXPECT_TRUE(DamagedCopies(data, "prefs.db").empty());
}

// Covers each protection alone and both together, as either one is enough to make the store
// read-only.
INSTANTIATE_TEST_SUITE_P(Protections, ReadOnlyStoreTest,
                         testing::Values(Protection{"File", true, false}, Protection{"Folder", false, true},
                                         Protection{"Both", true, true}),
                         [](const testing::TestParamInfo<Protection>& info) { return info.param.name; });
}  // namespace
