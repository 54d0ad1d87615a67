// A headless match with the autopilot: the human's first death with a video to watch brings
// the revive offer, the autopilot takes it, and the second death ends on the end screen.
// With "no fill" in the settings no offer is made.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Json.h"

namespace {
#ifdef VANTREL_BINARY
struct ReviveRunCase {
  const char* name;
  const char* settings;  // settings.json of the run; nullptr: none
  bool revived;
};
void PrintTo(const ReviveRunCase& c, std::ostream* os) { *os << c.name; }
class HeadlessReviveTest : public ::testing::TestWithParam<ReviveRunCase> {};

TEST_P(HeadlessReviveTest, ReviveOnceThenTheEndScreen) {
  const ReviveRunCase& c = GetParam();
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / (std::string("vantrel-revive-") + c.name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  if (c.settings) std::ofstream(dir / "settings.json") << c.settings;
  const std::string run = std::string(VANTREL_BINARY) +
                          " --headless --seconds 120 --seed 2 --env meadow --autopilot --json --data-dir '" + dir.string() +
                          "' 2>/dev/null";
  FILE* out = popen(run.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string summary;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) summary.append(buffer, n);
  ASSERT_EQ(pclose(out), 0);
  const Json json = Json::parse(summary);
  EXPECT_EQ(json["human"]["revived"].get<bool>(), c.revived);
  EXPECT_FALSE(json["human"]["alive"].get<bool>());
  EXPECT_EQ(json["screen"].get<std::string>(), "game_over");
}

INSTANTIATE_TEST_SUITE_P(Runs, HeadlessReviveTest,
                         ::testing::Values(ReviveRunCase{"VideoAvailable", nullptr, true},
                                           ReviveRunCase{"NoFill", R"({"houseAds": {"fill": false}})", false}),
                         [](const auto& info) { return std::string(info.param.name); });
#endif
}  // namespace
