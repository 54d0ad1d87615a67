// The app data folder: where it is, which names it accepts, and how its files are written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "platform/storage/AppData.h"
#include "platform/storage/FileBytes.h"
#include "platform/storage/LogCapture.h"
#include "platform/storage/TempFolder.h"

namespace fs = std::filesystem;

namespace {
// Exercises AppData on real files in temporary folders: where its folder lies, which names it
// takes, and how it writes, reads and deletes. AppData holds its folder statically, so the fixture
// points it at a new `data` folder inside `root` before each test, which leaves room beside it to
// see whether anything got out. Results are checked past AppData, with Listing and the free
// ReadBytes, and refusals by counting STORAGE lines. Listing sorts its relative paths because
// directory iteration has no fixed order. Two tests fork, one to kill a writer midway and one to
// cut short a read that hangs.
std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.push_back(fs::relative(entry.path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

class AppDataTest : public testing::Test {
protected:
  void SetUp() override { AppData::SetFolder(root / "data"); }
  TempFolder root;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // Copied at once, since the setenv below may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) _old = old;
    // A null `value` means the variable is to be missing, which is not the same as empty.
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // No old value means the variable did not exist, so it is removed again and not set to "".
  ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
  // Only the pointer is kept, so the name must outlive the object; the literals used here do.
  const char* _name;
  std::optional<std::string> _old;
};

TEST(AppDataFolder, DefaultFollowsTheEnvironment) {
  {
    // The trailing slash must not end up doubled before `vantrel`.
    ScopedEnv xdg("XDG_DATA_HOME", "/var/xdg-data/");
    EXPECT_EQ(AppData::DefaultFolder(), "/var/xdg-data/vantrel");
  }
  ScopedEnv home("HOME", "/home/ann");
  // Unset, empty and relative values all fall back to HOME. The cast gives the list one element
  // type, which a bare nullptr beside string literals would not.
  for (const char* xdg : {(const char*)nullptr, "", "relative/data"}) {
    ScopedEnv unusable("XDG_DATA_HOME", xdg);
    EXPECT_EQ(AppData::DefaultFolder(), "/home/ann/.local/share/vantrel") << (xdg ? xdg : "(unset)");
  }
}

TEST(AppDataFolder, SetFolderCreatesItAndDropsTrailingSlashes) {
  TempFolder root;
  // Neither `x` nor `y` exists yet, so the parent has to be made as well.
  AppData::SetFolder(root / "x/y//");
  EXPECT_EQ(AppData::Folder(), root / "x/y");
  EXPECT_TRUE(fs::is_directory(root / "x/y"));
}

TEST(AppDataNames, SafeNames) {
  // Two dots are a danger only as a whole path segment, so `a..b`, `..a` and `a..` pass, as do
  // single dots and doubled slashes inside a name.
  for (const char* name : {"botData", "screens/shot_1.png", "a..b", "..a", "a..", ".hidden", "./x", "a/./b",
                           "Zoë 東京.txt", "~", "a//b"})
    EXPECT_TRUE(AppData::IsSafeFileName(name)) << name;
}

// Every name here must be refused, whatever it is used for.
const std::string kUnsafeNames[] = {
    "",     "/etc/passwd", "/",       "//server/share", "..",          "../botData", "../../etc/passwd",
    "a/..", "a/../b",      "a/b/../../../c", "./../x", "\\evil",  "a\\..\\b", "..\\x", "screens/",
    "a\\",  std::string("botData\0/../../x", 16)};

TEST(AppDataNames, UnsafeNames) {
  // The last name carries a NUL after `botData`. It is built with its length, 7 + 1 + 8 = 16,
  // because a C string would end at the NUL and look like plain `botData`.
  for (const std::string& name : kUnsafeNames) EXPECT_FALSE(AppData::IsSafeFileName(name)) << name;
}

TEST_F(AppDataTest, UnsafeNamesAreRefusedWithALineAndTouchNothing) {
  // Lists `root` and not the data folder, so a file that climbed one level up would show.
  const auto before = Listing(root.Path());
  for (const std::string& name : kUnsafeNames) {
    // A new capture for each name, so the count of 2 below is one line for the write and one for
    // the read.
    LogCapture log;
    EXPECT_FALSE(AppData::WriteText(name, "payload")) << name;
    EXPECT_EQ(AppData::ReadText(name), std::nullopt) << name;
    EXPECT_EQ(log.Count("STORAGE"), 2) << name;
  }
  EXPECT_EQ(Listing(root.Path()), before);
}

TEST_F(AppDataTest, WriteThenReadRoundTrips) {
  // The empty text must come back as empty text, not as nullopt. The NUL text needs its length, 3
  // + 1 + 6 = 10, and the last one is 1 MiB.
  const std::string texts[] = {"", "[1,2,3]", "Zoë 東京 🚗\nline two\r\n", std::string("nul\0inside", 10),
                               std::string(1 << 20, 'z')};
  for (const std::string& text : texts) {
    ASSERT_TRUE(AppData::WriteText("botData", text));
    EXPECT_EQ(AppData::ReadText("botData"), text);
    EXPECT_EQ(ReadBytes(AppData::Folder() + "/botData"), text) << "bytes on disk are the text itself";
  }
}

TEST_F(AppDataTest, WriteCreatesSubFolders) {
  ASSERT_TRUE(AppData::WriteText("screens/2026/shot.txt", "x"));
  EXPECT_EQ(AppData::ReadText("screens/2026/shot.txt"), "x");
}

TEST_F(AppDataTest, MissingFileIsNoneWithoutALine) {
  LogCapture log;
  EXPECT_EQ(AppData::ReadText("never-written"), std::nullopt);
  // The missing line tells an absent file from a refused name, as both read as nullopt.
  EXPECT_EQ(log.Count("STORAGE"), 0);
}

TEST_F(AppDataTest, ByteOrderMarkIsNeverWritten) {
  ASSERT_TRUE(AppData::WriteText("a.txt", "\xEF\xBB\xBFhello"));
  EXPECT_EQ(ReadBytes(AppData::Folder() + "/a.txt"), "hello");
  // Written past AppData, as WriteText would have stripped the mark before it reached the disk.
  WriteBytes(AppData::Folder() + "/b.txt", "\xEF\xBB\xBF{}");
  EXPECT_EQ(AppData::ReadText("b.txt"), "{}") << "a mark written by another tool is dropped on read";
}

TEST_F(AppDataTest, ReplaceLeavesNoTemporaryFiles) {
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(AppData::WriteText("botData", std::to_string(i)));
  EXPECT_EQ(Listing(AppData::Folder()), std::vector<std::string>{"botData"});
  EXPECT_EQ(AppData::ReadText("botData"), "19");
}

TEST_F(AppDataTest, WriteOverAFolderFailsWithALineAndKeepsIt) {
  // The inner folder would be lost if the write removed or replaced `taken`.
  fs::create_directories(AppData::Folder() + "/taken/inner");
  LogCapture log;
  EXPECT_FALSE(AppData::WriteText("taken", "x"));
  EXPECT_GE(log.Count("STORAGE"), 1);
  EXPECT_TRUE(fs::is_directory(AppData::Folder() + "/taken/inner"));
  // Also shows that the failed write left no temporary file behind.
  EXPECT_EQ(Listing(AppData::Folder()), (std::vector<std::string>{"taken", "taken/inner"}));
}

TEST_F(AppDataTest, KilledWriterLeavesTheOldTextOrTheNew) {
  // A child rewrites one file over and over with texts of one repeated letter each; killed at
  // any moment, the file must hold one whole text, never a mix or a cut.
  constexpr size_t kSize = 256 * 1024;
  // Gives the file a whole text before the first kill, even if the child dies before it has
  // written anything.
  ASSERT_TRUE(AppData::WriteText("save.txt", std::string(kSize, 'a')));
  for (int round = 0; round < 4; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Has no end, so the child never returns into the test runner; only the SIGKILL stops it.
      // The letters start at `b` for i = 1 and come round to `a` at i = 26.
      for (int i = 1;; ++i) AppData::WriteText("save.txt", std::string(kSize, char('a' + i % 26)));
    }
    // Waits of 5, 12, 19 and 26 ms, so that the kills fall at different points of the writing.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
    kill(child, SIGKILL);
    // Once the child is reaped nobody else writes, and the read below sees a settled file.
    waitpid(child, nullptr, 0);
    const auto text = AppData::ReadText("save.txt");
    ASSERT_TRUE(text.has_value());
    ASSERT_EQ(text->size(), kSize) << "round " << round;
    // No character differs from the first. The size alone would not reveal a mix of two writes,
    // since all texts are equally long.
    EXPECT_EQ(text->find_first_not_of(text->front()), std::string::npos) << "round " << round;
  }
}
// Runs `read` in a child process and reports whether it finished within two seconds (a hung
// read is killed there rather than hanging the suite).
bool FinishesSoon(const std::function<void()>& read) {
  const pid_t child = fork();
  if (child == 0) {
    read();
    // _exit runs no destructors or exit handlers, so the child does not clean up what the parent
    // still uses, such as the temporary folder.
    _exit(0);
  }
  // 200 polls of 10 ms make the two seconds.
  for (int i = 0; i < 200; ++i) {
    int status = 0;
    // With WNOHANG the call gives 0 while the child runs. A child that died by a signal or left
    // with another code counts as not finished.
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  // Reaps the killed child, which would otherwise stay behind as a zombie.
  waitpid(child, nullptr, 0);
  return false;
}

TEST_F(AppDataTest, OnlyRegularFilesAreRead) {
  // A FIFO under the roster's name: opening it for reading would wait for a writer forever.
  ASSERT_EQ(mkfifo((AppData::Folder() + "/botData").c_str(), 0600), 0);
  fs::create_directories(AppData::Folder() + "/folder");
  EXPECT_TRUE(FinishesSoon([] {
    LogCapture log;
    // A failed EXPECT in the child would not reach the parent, so the lambda reports through its
    // exit code.
    if (AppData::ReadText("botData") || AppData::ReadBytes("botData")) _exit(3);
    if (log.Count("STORAGE") != 2) _exit(4);
  }));
  LogCapture log;
  EXPECT_EQ(AppData::ReadText("folder"), std::nullopt);
  EXPECT_EQ(log.Count("STORAGE"), 1);
  // The name is there, but Exists answers for regular files only.
  EXPECT_FALSE(AppData::Exists("botData"));
  EXPECT_FALSE(AppData::Exists("folder"));
}

TEST_F(AppDataTest, FilesOverTheCapAreRefusedWhole) {
  const std::string bytes(5000, 'x');
  ASSERT_TRUE(AppData::WriteBytes("big", bytes));
  EXPECT_EQ(AppData::ReadBytes("big", 5000), bytes) << "exactly the cap is read";
  LogCapture log;
  // One byte short of the file's 5000: the read is refused, not cut to 4999 bytes.
  EXPECT_EQ(AppData::ReadBytes("big", 4999), std::nullopt);
  EXPECT_EQ(AppData::ReadText("big", 100), std::nullopt);
  EXPECT_EQ(log.Count("STORAGE"), 2);
}

TEST_F(AppDataTest, LinksLeadingOutOfTheFolderAreRefused) {
  // Beside the data folder but still under `root`, so the escape being tested stays inside the
  // temporary folder.
  const std::string outside = root / "outside";
  fs::create_directories(outside);
  WriteBytes(outside + "/secret", "outside text");
  fs::create_symlink(outside + "/secret", AppData::Folder() + "/botData");
  // The link above is the last part of a path, this one stands in the middle: `out/secret` looks
  // like a plain name and passes the name check.
  fs::create_directory_symlink(outside, AppData::Folder() + "/out");
  WriteBytes(AppData::Folder() + "/real", "inside text");
  // An absolute link, but its target lies inside the folder; where a link leads is what counts.
  fs::create_symlink(AppData::Folder() + "/real", AppData::Folder() + "/alias");

  LogCapture log;
  EXPECT_EQ(AppData::ReadText("botData"), std::nullopt);
  EXPECT_EQ(AppData::ReadText("out/secret"), std::nullopt);
  EXPECT_FALSE(AppData::Exists("botData"));
  EXPECT_FALSE(AppData::WriteText("out/new", "x")) << "a write through a linked folder";
  EXPECT_FALSE(AppData::WriteText("out/sub/new", "x")) << "no folder is made out there either";
  EXPECT_FALSE(AppData::Delete("out/secret"));
  // Two reads, two writes and the delete log one line each; the Exists call adds none.
  EXPECT_EQ(log.Count("STORAGE"), 5);
  EXPECT_EQ(Listing(outside), std::vector<std::string>{"secret"});
  EXPECT_EQ(ReadBytes(outside + "/secret"), "outside text");

  EXPECT_EQ(AppData::ReadText("alias"), "inside text") << "a link that stays inside is fine";
  // Here the link is the last part of the name, so removing it touches only the data folder,
  // unlike `out/secret` above.
  EXPECT_TRUE(AppData::Delete("botData")) << "the link itself goes, not what it names";
  EXPECT_FALSE(fs::is_symlink(AppData::Folder() + "/botData"));
  EXPECT_EQ(ReadBytes(outside + "/secret"), "outside text");
}

TEST_F(AppDataTest, ExistsDeleteAndBinaryWrites) {
  const std::string bytes("\xEF\xBB\xBF\x89PNG\r\n\x1a\n\0\xff", 12);
  EXPECT_FALSE(AppData::Exists("shot.png"));
  ASSERT_TRUE(AppData::WriteBytes("shots/shot.png", bytes));
  EXPECT_TRUE(AppData::Exists("shots/shot.png"));
  EXPECT_EQ(ReadBytes(AppData::Folder() + "/shots/shot.png"), bytes) << "binary writes keep a leading BOM";
  EXPECT_EQ(AppData::ReadBytes("shots/shot.png"), bytes);
  EXPECT_TRUE(AppData::Delete("shots/shot.png"));
  EXPECT_FALSE(AppData::Exists("shots/shot.png"));
  EXPECT_TRUE(AppData::Delete("shots/shot.png")) << "deleting what is gone is no failure";
  LogCapture log;
  EXPECT_FALSE(AppData::Delete("../x"));
  EXPECT_FALSE(AppData::Delete("shots")) << "folders are not files";
  EXPECT_TRUE(fs::is_directory(AppData::Folder() + "/shots"));
  // One line for the unsafe name and one for the folder.
  EXPECT_EQ(log.Count("STORAGE"), 2);
}
}  // namespace
