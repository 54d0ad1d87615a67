// Many seeded matches in every environment, each recorded and played back: none may diverge.
#include <gtest/gtest.h>

#include "replay/ReplayFile.h"
#include "replay/ReplayRun.h"

namespace {
using namespace replaytest;

TEST(ReplayPropertyTest, FiftySeedsInEachEnvironmentPlayBackExactly) {
  int divergences = 0, played = 0;
  for (const char* env : {"snow", "desert", "meadow"}) {
    for (uint64_t seed = 100; seed < 150; ++seed) {
      const Recorded rec = RecordMatch(Options(seed, 12, env));
      std::string error;
      // Going through the encoded bytes makes anything the file format loses count as a divergence
      // too.
      const std::optional<Replay> loaded = ReplayFile::Decode(ReplayFile::Encode(rec.replay), error);
      ASSERT_TRUE(loaded) << error;
      const Played play = PlayMatch(*loaded);
      ++played;
      // The summary is compared as well, to catch a difference that divergedAt did not report.
      if (play.divergedAt != -1 || play.summary != rec.summary) {
        ++divergences;
        // This failure does not end the test, so the remaining seeds still run and each bad one is
        // named.
        ADD_FAILURE() << env << " seed " << seed << " diverged after frame " << play.divergedAt;
      }
    }
  }
  EXPECT_EQ(played, 150);
  EXPECT_EQ(divergences, 0);
}
}  // namespace
