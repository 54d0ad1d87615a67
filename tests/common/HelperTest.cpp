// App-folder files, store page, reminder notification, drawing layers and MyAction.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/BuildSettings.h"
#include "common/FileExtentsion.h"
#include "common/GameExtension.h"
#include "common/MyAction.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/services/LocalNotificationService.h"
#include "platform/services/Services.h"
#include "platform/storage/AppData.h"
#include "platform/storage/FileBytes.h"
#include "platform/storage/LogCapture.h"
#include "platform/storage/TempFolder.h"

namespace {
class FileTest : public ::testing::Test {
protected:
  // GoogleTest builds a new fixture object for each test, so each test gets its own _folder. The
  // app folder has to be pointed there before the first FileExtentsion call, because those calls
  // take a bare name and resolve it against that folder.
  void SetUp() override { AppData::SetFolder(_folder.Path()); }
  TempFolder _folder;
};

// The last argument of writeFile chooses between replacing (true) and appending (false). Appending
// to a name that does not exist yet creates the file, as "fresh" shows.
TEST_F(FileTest, WritesAndReadsTextInTheDataFolder) {
  EXPECT_EQ(FileExtentsion::LOCAL_PATH(), _folder.Path() + "/");
  ASSERT_TRUE(FileExtentsion::writeFile("botData", "r;1,2;3,4$r;5", true));
  EXPECT_EQ(FileExtentsion::readFile("botData"), "r;1,2;3,4$r;5");
  // Deliberately shorter than the text before it: if the old content were not cut off, its tail
  // would still follow "short".
  ASSERT_TRUE(FileExtentsion::writeFile("botData", "short", true));
  EXPECT_EQ(FileExtentsion::readFile("botData"), "short") << "overwrite empties the file first";
  ASSERT_TRUE(FileExtentsion::writeFile("botData", "+more", false));
  EXPECT_EQ(FileExtentsion::readFile("botData"), "short+more");
  ASSERT_TRUE(FileExtentsion::writeFile("fresh", "new", false));
  EXPECT_EQ(FileExtentsion::readFile("fresh"), "new");
}

TEST_F(FileTest, TextIsUtf8WithoutAByteOrderMark) {
  // Holds two three-byte UTF-8 characters among plain ASCII. The check reads the raw file, so a
  // leading mark or any re-encoding would show up as different bytes.
  const std::string name = "Nguy\xE1\xBB\x85n \xE2\x98\x85";
  ASSERT_TRUE(FileExtentsion::writeFile("names", name, true));
  EXPECT_EQ(ReadBytes(_folder / "names"), name);
}

TEST_F(FileTest, AMissingFileLogsItsPathAndReadsAsNone) {
  LogCapture log;
  EXPECT_FALSE(FileExtentsion::readFile("botData"));
  ASSERT_EQ(log.Lines().size(), 1u);
  // The whole message is compared, so the wording and spelling here must stay identical to what
  // readFile logs.
  EXPECT_EQ(log.Lines()[0].message, "file doesn't exit in: " + _folder.Path() + "/botData");
}

TEST_F(FileTest, NamesOutsideTheFolderAreRefused) {
  LogCapture log;
  // Three ways out: a step up, an absolute path, and a path that starts inside but climbs one
  // level further than it went down.
  for (const char* name : {"../escape", "/tmp/escape", "a/../../escape"}) {
    EXPECT_FALSE(FileExtentsion::writeFile(name, "x", true)) << name;
    EXPECT_FALSE(FileExtentsion::writeFile(name, "x", false)) << name;
    EXPECT_FALSE(FileExtentsion::readFile(name)) << name;
  }
  // The first and third names would both land beside the data folder, so this one check covers
  // both.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(_folder.Path()).parent_path() / "escape"));
  // A refused name must not be reported as a missing file, which would hide the real reason.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find("doesn't exit"), std::string::npos);
}

TEST_F(FileTest, ARefusedFileHasOneLineNotTwo) {
  std::filesystem::create_directory(_folder / "botData");  // there, but no file to read
  LogCapture log;
  EXPECT_FALSE(FileExtentsion::readFile("botData"));
  ASSERT_EQ(log.Lines().size(), 1u);
  // The name exists, so the missing-file line would be wrong; the single line comes from the
  // storage layer.
  EXPECT_EQ(log.Lines()[0].tag, "STORAGE");
}

TEST_F(FileTest, BinaryFilesCanBeWrittenFoundAndDeleted) {
  // The length is given because the text contains a zero byte, at which a plain literal conversion
  // would stop. Line ends and the closing EF BB BF would also expose any text-mode handling.
  const std::string bytes("\x89PNG\r\n\x1a\n\0\xEF\xBB\xBF", 12);
  EXPECT_FALSE(FileExtentsion::exists("share.png"));
  ASSERT_TRUE(FileExtentsion::writeBytes("share.png", bytes));
  EXPECT_TRUE(FileExtentsion::exists("share.png"));
  EXPECT_EQ(ReadBytes(_folder / "share.png"), bytes);
  EXPECT_TRUE(FileExtentsion::deleteFile("share.png"));
  EXPECT_FALSE(FileExtentsion::exists("share.png"));
  LogCapture log;
  EXPECT_FALSE(FileExtentsion::writeBytes("../share.png", bytes));
  EXPECT_FALSE(FileExtentsion::deleteFile("../share.png"));
  EXPECT_FALSE(FileExtentsion::exists("../share.png"));
  // Three refused calls but two lines, so not every refusal here is logged.
  EXPECT_EQ(log.Count("STORAGE"), 2);
}

TEST(StoreUrlTest, IsTheStoreDetailsPageOfTheApp) {
  BuildSettings& settings = BuildSettings::Current();
  // Current() hands out shared settings by reference. This copy is put back at the end so that
  // later tests do not see the example host and id.
  const BuildSettings saved = settings;
  settings.storeHost = "store.example";
  settings.applicationId = "com.example.vantrel";
  EXPECT_EQ(GameExtension::getStoreURL(), "https://store.example/store/apps/details?id=com.example.vantrel");
  settings.applicationId = "a b&c=d";
  // Space, & and = are percent-encoded, so an odd id stays one query value and cannot start a
  // second parameter.
  EXPECT_EQ(GameExtension::getStoreURL(), "https://store.example/store/apps/details?id=a%20b%26c%3Dd");
  {
    LogCapture log;
    settings.storeHost.clear();
    EXPECT_EQ(GameExtension::getStoreURL(), "");
    EXPECT_EQ(log.Count("COMMON"), 1);
  }
  settings = saved;
}

TEST(GameNotificationTest, SchedulesOneAfterTheLongerDelay) {
  // Services takes ownership; this plain pointer is only for looking at the result and is not used
  // after Services::Reset.
  auto* notifications = Services::Install(std::make_unique<LocalNotificationService>());
  struct Case {
    int minTimeLoop, secondDelay, delay;
  } cases[] = {{900, 21660, 21660}, {900, 300, 900}, {900, -5, 900}, {0, 0, 0}};
  for (const Case& c : cases)
    GameExtension::checkShowGameNotification(c.minTimeLoop, c.secondDelay, "Vantrel", "Happy New Day! Let's receive gifts",
                                             NotificationIcon::Clock);
  // Each call adds one entry, in call order, which is why index i below pairs a notification with
  // its case.
  ASSERT_EQ(notifications->Pending().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const LocalNotification& n = notifications->Pending()[i];
    EXPECT_EQ(n.delaySeconds, cases[i].delay);
    EXPECT_EQ(n.title, "Vantrel");
    EXPECT_EQ(n.content, "Happy New Day! Let's receive gifts");
    EXPECT_EQ(n.smallIcon, NotificationIcon::Clock);
    EXPECT_EQ(n.accent, (Color{0, 0.6f, 1, 1}));
  }
  Services::Reset();
}

TEST(ChangeLayersTest, SetsTheWholeTreeAndNothingElse) {
  Scene scene;
  GameObject* root = scene.CreateObject("preview");
  GameObject* child = scene.CreateObject("body", &root->transform());
  GameObject* grandchild = scene.CreateObject("wheel", &child->transform());
  GameObject* other = scene.CreateObject("other");
  // All four start on the same layer, so any object changed by mistake stands out.
  root->layer = child->layer = grandchild->layer = other->layer = Layers::Zone;

  GameExtension::ChangeLayers(*child, "UI");
  EXPECT_EQ(root->layer, Layers::Zone);
  EXPECT_EQ(child->layer, Layers::UI);
  EXPECT_EQ(grandchild->layer, Layers::UI);

  GameExtension::ChangeLayers(*root, 0);
  EXPECT_EQ(grandchild->layer, 0);
  EXPECT_EQ(other->layer, Layers::Zone);

  LogCapture log;
  GameExtension::ChangeLayers(*root, "No Such Layer");
  // 32 and -1 sit just outside the layer numbers 0 to 31. Like the unknown name, each is refused
  // with one line and leaves the tree as it was.
  GameExtension::ChangeLayers(*root, 32);
  GameExtension::ChangeLayers(*root, -1);
  EXPECT_EQ(root->layer, 0);
  EXPECT_EQ(grandchild->layer, 0);
  EXPECT_EQ(log.Count("COMMON"), 3);
}

TEST(MyActionTest, EveryConstructorTakesTheNextIdentity) {
  std::vector<Json> seen;
  // The callback keeps a reference to seen, so seen must outlive every action built from it.
  auto record = [&seen](const std::vector<Json>& args) { seen = args; };
  MyAction a(record, 5, "pop");
  MyAction b(record, 7);
  MyAction c(record);
  MyAction d(record, std::string("label"));
  EXPECT_GE(a.uniqueID, 1);
  // Identities are compared relative to the first one, since curID is shared by all actions and
  // other tests may already have advanced it.
  EXPECT_EQ(b.uniqueID, a.uniqueID + 1);
  EXPECT_EQ(c.uniqueID, a.uniqueID + 2);
  EXPECT_EQ(d.uniqueID, a.uniqueID + 3);
  EXPECT_EQ(MyAction::curID, d.uniqueID);
  EXPECT_EQ(a.time(), 5);
  EXPECT_EQ(a.logTest, "pop");
  EXPECT_EQ(b.time(), 7);
  EXPECT_EQ(b.logTest, "");
  EXPECT_EQ(c.time(), 0);
  EXPECT_EQ(d.time(), 0);
  EXPECT_EQ(d.logTest, "label");

  d.Invoke({Json(1), Json("x")});
  EXPECT_EQ(seen, (std::vector<Json>{Json(1), Json("x")}));
  MyAction(nullptr).Invoke();  // an empty action does nothing
}
}  // namespace
