// The kept replays: the newest 20 and the marked ones stay, older ones go; names sort in the
// order they were made; a replay comes back by name.
#include <gtest/gtest.h>

#include "platform/storage/AppData.h"
#include "platform/storage/TempFolder.h"
#include "replay/BuildIdentity.h"
#include "replay/ReplayStore.h"

namespace {
Replay Tiny(uint64_t seed) {
  Replay r;
  r.buildId = std::string(BuildIdentity::buildId());
  r.contentDigest = std::string(BuildIdentity::contentDigest());
  r.seed = seed;
  r.frames.resize(3);
  return r;
}

TEST(ReplayStoreTest, KeepsTheNewestAndTheMarked) {
  TempFolder folder;
  AppData::SetFolder(folder.Path());
  std::vector<std::string> names;
  for (int i = 0; i < 25; ++i) {
    names.push_back(ReplayStore::Save(Tiny(uint64_t(i)), 1798000000000 + i * 1000));
    ASSERT_FALSE(names.back().empty());
    if (i == 1 || i == 3) {
      EXPECT_TRUE(ReplayStore::Keep(names.back()));
    }
  }
  const std::vector<std::string> kept = ReplayStore::Names();
  std::vector<std::string> expected = {names[1], names[3]};
  expected.insert(expected.end(), names.begin() + 5, names.end());
  EXPECT_EQ(kept, expected);
  EXPECT_EQ(ReplayStore::LatestName(), names.back());
  // Unmarked, the old one goes at the next save.
  EXPECT_TRUE(ReplayStore::Keep(names[1], false));
  ReplayStore::Save(Tiny(99), 1798000000000 + 99000);
  const std::vector<std::string> after = ReplayStore::Names();
  EXPECT_EQ(std::count(after.begin(), after.end(), names[1]), 0);
  EXPECT_EQ(std::count(after.begin(), after.end(), names[3]), 1);
  EXPECT_EQ(after.size(), 21u);
}

TEST(ReplayStoreTest, SameMomentGetsAnotherNameAndLoadsBack) {
  TempFolder folder;
  AppData::SetFolder(folder.Path());
  const std::string a = ReplayStore::Save(Tiny(1), 5);
  const std::string b = ReplayStore::Save(Tiny(2), 5);
  EXPECT_NE(a, b);
  std::string error;
  std::optional<Replay> r = ReplayStore::Load(b, error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->seed, 2u);
  // Names that are not the store's are refused, a damaged file is refused saying so.
  EXPECT_FALSE(ReplayStore::Load("../prefs.sqlite", error));
  EXPECT_FALSE(ReplayStore::Keep("match-nothere.vrp"));
  ASSERT_TRUE(AppData::WriteBytes(std::string(ReplayStore::kFolder) + "/" + a, "VANTRPLY\x01"));
  EXPECT_FALSE(ReplayStore::Load(a, error));
  EXPECT_NE(error.find("truncated"), std::string::npos) << error;
}
}  // namespace
