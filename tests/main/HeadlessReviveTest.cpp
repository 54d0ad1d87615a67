// A headless match with the autopilot: the human's first death with a video to watch brings
// the revive offer, the autopilot takes it, and the second death ends on the end screen.
// With "no fill" in the settings no offer is made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "main/RunOutput.h"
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
  int status = 0;
  const std::string summary = RunOutput(run, status);
  ASSERT_EQ(status, 0);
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
