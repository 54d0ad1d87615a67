// The browser's preference store over its data folder: values survive a reopen with their
// types, every change is written and announced, and a damaged file gives a fresh store with a
// log line and the old bytes set aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/AppData.h"
#include "platform/storage/FileBytes.h"
#include "platform/storage/IdbPreferenceStore.h"
#include "platform/storage/LogCapture.h"
#include "platform/storage/TempFolder.h"

namespace {
// Runs the JSON preference store on real files in a temporary folder, which SetUp makes the data
// folder before a test opens anything. Persistence is checked by opening a second store on the
// same prefs.json, and damage by writing raw bytes there first. The stores opened through the
// fixture share one counter of announced writes.
class IdbPreferenceStoreTest : public testing::Test {
protected:
  void SetUp() override { AppData::SetFolder(root.Path()); }
  std::unique_ptr<IdbPreferenceStore> Open() { return IdbPreferenceStore::Open("prefs.json", [this] { ++writes; }); }
  std::vector<std::string> SetAside() const {
    std::vector<std::string> names;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // prefs.json itself lacks the suffix and is not counted.
    for (const auto& e : std::filesystem::directory_iterator(root.Path()))
      if (e.path().filename().string().rfind("prefs.json.damaged-", 0) == 0) names.push_back(e.path().string());
    return names;
  }
  TempFolder root;
  int writes = 0;
};

// The inner block destroys the first store before the second opens, so the values have to come
// from the file. The text mixes quotes, a backslash and multi-byte characters to exercise JSON
// escaping.
TEST_F(IdbPreferenceStoreTest, ValuesSurviveReopenWithTheirTypes) {
  {
    auto store = Open();
    store->SetInt("DIFF_LEVEL", -7);
    store->SetFloat("volume", 0.1f);
    store->SetString("name", "Zoë \"quoted\" \\ ✓");
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
  }
  auto store = Open();
  int i = 0;
  float f = 0;
  std::string s;
  ASSERT_TRUE(store->GetInt("DIFF_LEVEL", i));
  EXPECT_EQ(i, -7);
  ASSERT_TRUE(store->GetFloat("volume", f));
  EXPECT_EQ(f, 0.1f) << "a float comes back bit for bit";
  ASSERT_TRUE(store->GetString("name", s));
  EXPECT_EQ(s, "Zoë \"quoted\" \\ ✓");
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_FALSE(store->GetString("DIFF_LEVEL", s)) << "read with another type: the caller's default";
  EXPECT_FALSE(store->GetInt("volume", i));

  store->DeleteAll();
  // The first store is still open here, so the deletion must reach the file without waiting for a
  // close.
  EXPECT_FALSE(Open()->HasKey("name")) << "DeleteAll is written too";
}

TEST_F(IdbPreferenceStoreTest, EveryChangeIsWrittenAndAnnouncedOnce) {
  auto store = Open();
  store->SetInt("coins", 5);
  EXPECT_EQ(writes, 1);
  EXPECT_NE(ReadBytes(root / "prefs.json").find("coins"), std::string::npos) << "in the folder when Set returns";
  store->SetInt("coins", 5);
  EXPECT_EQ(writes, 1) << "an unchanged value writes nothing";
  store->SetFloat("coins", 5.0f);
  EXPECT_EQ(writes, 2) << "the same number as another type is a change";
  store->DeleteKey("missing");
  EXPECT_EQ(writes, 2);
  store->DeleteKey("coins");
  EXPECT_EQ(writes, 3);
}

TEST_F(IdbPreferenceStoreTest, DamagedFileGivesAFreshStoreAndIsSetAside) {
  // In turn: no JSON, JSON cut off before its closing braces, an array as the root, no values
  // member, values of the wrong kind, and raw bytes. The last needs its length of 3, since it
  // starts with a nul.
  const std::vector<std::string> damaged = {
      "not json at all", "{\"version\":1,\"values\":{\"a\":[0,1]", "[1,2,3]", "{\"version\":1}",
      "{\"values\":[]}", std::string("\0\xff\xfe", 3)};
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(bytes);
    // Copies from the previous round are removed so that exactly one is expected in each round.
    for (const std::string& old : SetAside()) std::filesystem::remove(old);
    WriteBytes(root / "prefs.json", bytes);
    LogCapture log;
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_GE(log.Count("STORAGE"), 1);
    const std::vector<std::string> aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), bytes) << "the damaged bytes are kept, not overwritten";
    store->SetInt("a", 2);
    int a = 0;
    EXPECT_TRUE(Open()->GetInt("a", a));
    EXPECT_EQ(a, 2) << "the fresh store is written and read back";
  }
}

// An entry is a pair of type and value, with 0 for int, 1 for float and 2 for text. The float
// entry [1,2] is accepted and gives 2.0, while a text under type 0, the unknown type 9 and a bare
// number are dropped, which makes three log lines.
TEST_F(IdbPreferenceStoreTest, UnreadableEntriesAreDroppedOneByOne) {
  WriteBytes(root / "prefs.json",
             R"({"version":1,"values":{"good":[0,3],"text":[2,"x"],"wrongKind":[0,"3"],"badType":[9,1],"bare":4,"f":[1,2]}})");
  LogCapture log;
  auto store = Open();
  int i = 0;
  float f = 0;
  std::string s;
  EXPECT_TRUE(store->GetInt("good", i));
  EXPECT_EQ(i, 3);
  EXPECT_TRUE(store->GetString("text", s));
  EXPECT_TRUE(store->GetFloat("f", f));
  EXPECT_EQ(f, 2.0f);
  for (const char* key : {"wrongKind", "badType", "bare"}) EXPECT_FALSE(store->HasKey(key)) << key;
  EXPECT_EQ(log.Count("STORAGE"), 3);
  EXPECT_TRUE(SetAside().empty()) << "a readable document is not set aside";
}

TEST_F(IdbPreferenceStoreTest, MissingFileIsAFreshStore) {
  auto store = Open();
  EXPECT_FALSE(store->HasKey("name"));
  EXPECT_TRUE(SetAside().empty());
  EXPECT_EQ(IdbPreferenceStore::Open("../outside.json"), nullptr) << "the file stays inside the data folder";
}
}  // namespace
