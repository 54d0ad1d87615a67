// A recorded match plays back exactly: the same summary, the same territories at every
// second, whatever steered the human, whatever the frame times, and with the saved game the
// match started from.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "bots/BotRoster.h"
#include "main/HeadlessMatch.h"
#include "match/MatchStats.h"
#include "match/ZoneManager.h"
#include "platform/core/Content.h"
#include "platform/input/Joystick.h"
#include "platform/scene/Time.h"
#include "replay/ReplayFile.h"
#include "replay/TerritoryHash.h"
#include "replay/ReplayRun.h"

namespace {
using namespace replaytest;

// Steers the human by a generator of its own (not the game's), turning every few frames: only
// the recorded axes can make a replay drive the same way.
class WanderingStick : public Component {
public:
  uint32_t seed = 1;
  void Update() override {
    Joystick* stick = Input::joystick();
    if (!stick) return;
    if (_frames++ % 23 == 0) {
      std::uniform_real_distribution<float> angle(0, 6.2831853f);
      const float a = angle(_rng);
      stick->ForceDirection({std::cos(a), std::sin(a)});
    }
  }
  void Start() override { _rng.seed(seed); }

private:
  std::mt19937 _rng;
  int _frames = 0;
};

TEST(ReplayMatchTest, AutopilotMatchesPlayBackWithTheSameSummaryAndTerritories) {
  struct Case {
    uint64_t seed;
    const char* env;
    double seconds;
    int map = 0;  // a map of the list: the replay names it and plays on it again
  } cases[] = {{7, "snow", 40}, {11, "meadow", 25}, {3, "desert", 25}, {5, "desert", 20, 7}};
  for (const Case& c : cases) {
    LaunchOptions o = Options(c.seed, c.seconds, c.env);
    o.map = c.map;
    const Recorded rec = RecordMatch(o);
    ASSERT_GT(rec.summary["captures"].get<int>(), 0) << c.env;  // a match with something in it
    EXPECT_GE(rec.replay.checkpoints.size(), size_t(c.seconds)) << c.env;
    EXPECT_EQ(rec.summary["map_index"], c.map);
    EXPECT_EQ(rec.summary["environment"], c.env);
    // Through the file, as a player would watch it.
    std::string error;
    const std::optional<Replay> loaded = ReplayFile::Decode(ReplayFile::Encode(rec.replay), error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->map, c.map ? rec.summary["map"].get<std::string>() : std::string());
    const Played play = PlayMatch(*loaded);
    EXPECT_EQ(play.divergedAt, -1) << c.env;
    EXPECT_EQ(play.framesPlayed, rec.replay.frames.size());
    EXPECT_EQ(play.summary, rec.summary) << c.env << "\nrecorded " << rec.summary.dump() << "\nplayed   "
                                         << play.summary.dump();
  }
}

TEST(ReplayMatchTest, SteeringOfItsOwnIsPlayedFromTheRecordedAxes) {
  auto steer = [](Scene& scene) { scene.CreateObject("stick")->AddComponent<WanderingStick>()->seed = 99; };
  const Recorded rec = RecordMatch(Options(5, 30, "snow", false), {}, steer);
  // The stick turned the human: the recorded axes change many times.
  int changes = 0;
  for (size_t i = 1; i < rec.replay.frames.size(); ++i)
    changes += rec.replay.frames[i].axisX != rec.replay.frames[i - 1].axisX;
  EXPECT_GT(changes, 5);
  const Played play = PlayMatch(rec.replay);  // without the stick
  EXPECT_EQ(play.divergedAt, -1);
  EXPECT_EQ(play.summary, rec.summary) << rec.summary.dump() << "\n" << play.summary.dump();
}

// Frames of uneven length, with the clocks running a little off the frame times (and a stall
// out of focus), driven frame by frame as a window does.
TEST(ReplayMatchTest, UnevenFramesAndClockJumpsPlayBackExactly) {
  std::vector<uint64_t> recordedHashes;
  std::pair<double, double> recordedClocks, playedClocks;  // what the game saw last
  Replay replay;
  {
    Input::Reset();
    TempFolder folder;
    AppData::SetFolder(folder.Path());
    ReplayRecorder recorder;
    PlayerPrefs::Install(recorder.WrapStore(MakeMemoryPreferenceStore()));
    Random::InitState(21);
    ManualClock clock{50, 1798000000000};
    clock.Install();
    Replay start;
    start.seed = 21;
    start.seconds = 25;
    recorder.Begin(start);
    Scene scene;
    BuildScene(scene);
    scene.CreateObject("stick")->AddComponent<WanderingStick>()->seed = 4;
    LaunchOptions o = Options(21, 25, "snow", false);
    PrepareHeadlessMatch(scene, o);
    std::mt19937 frames(8);
    std::uniform_real_distribution<float> dt(1.0f / 90.0f, 1.0f / 24.0f);
    std::uniform_real_distribution<double> drift(-0.002, 0.004);
    double played = 0;
    for (int i = 0; played < 25; ++i) {
      const float step = dt(frames);
      clock.seconds += step + drift(frames) + (i == 600 ? 30.0 : 0.0);
      clock.wallMs += int64_t(step * 1000) + (i == 600 ? 30000 : 0);
      scene.Step(step);
      StartMatchWhenUp(o);
      recorder.EndFrame(step);
      played += step;
      if (i % 40 == 0) recordedHashes.push_back(TerritoryHash());
    }
    recordedClocks = {Time::realtimeSinceStartup, double(Clock::WallMilliseconds())};
    replay = recorder.Finish("{}");
    ManualClock::Uninstall();
  }
  size_t clockFrames = 0;
  for (const ReplayFrame& f : replay.frames) clockFrames += f.clockSet;
  EXPECT_GT(clockFrames, replay.frames.size() / 2);

  std::string error;
  std::optional<Replay> loaded = ReplayFile::Decode(ReplayFile::Encode(replay), error);
  ASSERT_TRUE(loaded) << error;
  std::vector<uint64_t> playedHashes;
  {
    Input::Reset();
    TempFolder folder;
    AppData::SetFolder(folder.Path());
    ReplayPlayer player(*loaded);
    player.Prepare();
    Scene scene;
    BuildScene(scene);
    LaunchOptions o = Options(21, 25, "snow", false);
    PrepareHeadlessMatch(scene, o);
    for (int i = 0; player.StepFrame(scene); ++i) {
      StartMatchWhenUp(o);
      if (i % 40 == 0) playedHashes.push_back(TerritoryHash());
    }
    EXPECT_EQ(player.divergedAt(), -1);
    playedClocks = {Time::realtimeSinceStartup, double(Clock::WallMilliseconds())};
  }
  EXPECT_EQ(playedClocks, recordedClocks);
  ASSERT_GT(recordedHashes.size(), 10u);
  EXPECT_EQ(playedHashes, recordedHashes);
}

TEST(ReplayMatchTest, TheSavedGameItStartedFromIsPartOfTheReplay) {
  // A player with a raised difficulty and bot records of their own: the shipped ones in
  // reverse order, four times over (more than the bots draw).
  const std::string saved = [] {
    std::vector<ZoneData> shipped = BotRoster::ParseBotData(*ContentFile("defaultBotData.txt")), records;
    std::reverse(shipped.begin(), shipped.end());
    for (int i = 0; i < 4; ++i) records.insert(records.end(), shipped.begin(), shipped.end());
    return BotRoster::FormatBotData(records);
  }();
  auto savedGame = [&saved](PreferenceStore& store) {
    store.SetInt("DIFF_LEVEL", 6);
    store.SetInt("playerCoin", 500);
    AppData::WriteText(BotRoster::kFileName, saved);
  };
  // On the home screen the roaming bots are drawn from the stored records.
  LaunchOptions home = Options(13, 25, "snow");
  home.home = true;
  const Recorded rec = RecordMatch(home, savedGame);
  const Recorded fresh = RecordMatch(home);
  ASSERT_NE(rec.summary, fresh.summary) << "the saved game should change this match";
  EXPECT_GE(rec.summary["coins"].get<int>(), 500);
  bool difficulty = false;
  for (const ReplayPreference& p : rec.replay.prefs)
    difficulty |= p.key == "DIFF_LEVEL" && p.type == ReplayPreference::Type::Int && p.intValue == 6;
  EXPECT_TRUE(difficulty);
  // Of the records only those the bots drew are kept (the others stand in as one small
  // triangle each, so the draws take the same places).
  const auto kept = std::find_if(rec.replay.files.begin(), rec.replay.files.end(),
                                 [](const ReplayDataFile& f) { return f.name == BotRoster::kFileName; });
  ASSERT_NE(kept, rec.replay.files.end());
  ASSERT_TRUE(kept->present);
  EXPECT_EQ(BotRoster::ParseBotData(kept->bytes).size(), BotRoster::ParseBotData(saved).size());
  EXPECT_LT(kept->bytes.size(), saved.size() * 3 / 4);
  const Played play = PlayMatch(rec.replay);
  EXPECT_EQ(play.divergedAt, -1);
  EXPECT_EQ(play.summary, rec.summary) << rec.summary.dump() << "\n" << play.summary.dump();
}

// Whatever the replay pays or stores goes to a store of its own: the one installed before
// (the player's saved game) is left as it was.
TEST(ReplayMatchTest, PlayingWritesNothingToThePlayersStore) {
  struct Counting : PreferenceStore {
    std::shared_ptr<int> writes = std::make_shared<int>(0);
    std::unique_ptr<PreferenceStore> inner = MakeMemoryPreferenceStore();
    bool GetInt(const std::string& k, int& o) override { return inner->GetInt(k, o); }
    bool GetFloat(const std::string& k, float& o) override { return inner->GetFloat(k, o); }
    bool GetString(const std::string& k, std::string& o) override { return inner->GetString(k, o); }
    void SetInt(const std::string& k, int v) override { ++*writes; inner->SetInt(k, v); }
    void SetFloat(const std::string& k, float v) override { ++*writes; inner->SetFloat(k, v); }
    void SetString(const std::string& k, const std::string& v) override { ++*writes; inner->SetString(k, v); }
    bool HasKey(const std::string& k) override { return inner->HasKey(k); }
    void DeleteKey(const std::string& k) override { ++*writes; inner->DeleteKey(k); }
    void DeleteAll() override { ++*writes; inner->DeleteAll(); }
  };
  const Recorded rec = RecordMatch(Options(9, 20, "snow"));
  ASSERT_GT(rec.summary["coins"].get<int>() + rec.summary["captures"].get<int>(), 0);
  auto players = std::make_unique<Counting>();
  std::shared_ptr<int> writes = players->writes;
  PlayerPrefs::Install(std::move(players));
  TempFolder folder;
  AppData::SetFolder(folder.Path());
  ReplayPlayer player(rec.replay);
  player.Prepare();
  {
    Scene scene;
    BuildScene(scene);
    LaunchOptions o = Options(9, 20, "snow");
    PrepareHeadlessMatch(scene, o);
    while (player.StepFrame(scene)) StartMatchWhenUp(o);
  }
  player.Stop();
  EXPECT_EQ(*writes, 0);
  EXPECT_EQ(player.divergedAt(), -1);
}
}  // namespace
