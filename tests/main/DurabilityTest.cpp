// What the player earns survives a kill of the game at any moment: a child process runs the
// game scene on the real store, earning and spending coins, lives and best shares and telling
// the parent each change it has made; the parent kills it (SIGKILL) at seeded moments, then
// reads the store. It must hold the last change told, or the one being made at the kill: no
// change is lost, none is counted twice. A headless run of the game itself killed mid-match
// leaves a store the next run starts from.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "game/GameManager.h"
#include "main/GameScene.h"
#include "main/RunOutput.h"
#include "platform/core/Json.h"
#include "platform/scene/Scene.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
struct State {
  int step = -1, coins = 0, lives = 0;
  float best = 0;
};

// The change of step i, applied to a state: what the child does and what the parent expects.
State Next(State s) {
  ++s.step;
  switch (s.step % 4) {
    case 0: s.coins += 7; break;
    case 1: s.coins -= s.coins >= 3 ? 3 : 0; break;
    case 2: s.lives += 1; break;
    case 3: s.best = std::max(s.best, float(s.step % 400) * 0.25f); break;  // a best only rises
  }
  return s;
}

[[noreturn]] void RunChild(const std::string& folder, int out) {
  AppData::SetFolder(folder);
  PlayerPrefs::Install(OpenSqlitePreferenceStore(folder + "/prefs.sqlite"));
  PlayerPrefs::SetInt("accept_private_policy", 1);
  PlayerPrefs::SetInt("isFinishIntro", 1);  // a returning player: no tutorial
  Scene scene;
  BuildGameScene(scene);
  for (int i = 0; i < 4; ++i) scene.Step(1.0f / 60);
  GameManager* game = GameManager::api();
  State s{-1, game->Coins(), game->lifeCount(), game->BestScore()};
  for (;;) {
    const State n = Next(s);
    switch (n.step % 4) {
      case 0: game->AddCoins(7); break;
      case 1: game->SpendCoins(3); break;
      case 2: game->setLifeCount(game->lifeCount() + 1); break;
      case 3: game->CheckBestScore(n.best); break;
    }
    s = n;
    char line[96];
    const int len = std::snprintf(line, sizeof line, "%d %d %d %.2f\n", s.step, s.coins, s.lives, double(s.best));
    if (write(out, line, size_t(len)) != len) _exit(2);
  }
}

State LastTold(const std::string& text) {
  State last;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (in.eof()) break;  // a line cut by the kill
    std::istringstream fields(line);
    State s;
    if (fields >> s.step >> s.coins >> s.lives >> s.best) last = s;
  }
  return last;
}

class DurabilityTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("vantrel-durability-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(DurabilityTest, AKillAtAnyMomentLosesNothingToldAndDoublesNothing) {
  std::mt19937 seeded(11);
  std::uniform_int_distribution<int> killAfterUs(0, 300'000);  // after the child's first change
  for (int round = 0; round < 6; ++round) {
    // What the store holds before this round: the child starts from it.
    State before;
    {
      PlayerPrefs::Install(OpenSqlitePreferenceStore((folder / "prefs.sqlite").string()));
      before.coins = PlayerPrefs::GetInt("playerCoin", 0);
      before.lives = PlayerPrefs::GetInt("LIFE", 20);
      before.best = PlayerPrefs::GetFloat("PLAYER_PREFS_BEST_SCORE", 0);
      PlayerPrefs::Install(MakeMemoryPreferenceStore());  // the file is the child's now
    }
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      RunChild(folder.string(), pipeEnds[1]);
    }
    close(pipeEnds[1]);
    fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    std::string told;
    char buffer[4096];
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (told.empty() && std::chrono::steady_clock::now() < giveUp) {
      const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
      if (n > 0) told.append(buffer, size_t(n));
      else std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(killAfterUs(seeded));
    while (std::chrono::steady_clock::now() < killAt) {
      const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
      if (n > 0) told.append(buffer, size_t(n));
      else std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child ended by itself";
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) told.append(buffer, size_t(n));
    close(pipeEnds[0]);

    State last = LastTold(told);
    if (last.step < 0) last = before;  // killed before the first line was whole
    const State inFlight = Next(last);
    PlayerPrefs::Install(OpenSqlitePreferenceStore((folder / "prefs.sqlite").string()));
    const State stored{last.step, PlayerPrefs::GetInt("playerCoin", 0), PlayerPrefs::GetInt("LIFE", 20),
                       PlayerPrefs::GetFloat("PLAYER_PREFS_BEST_SCORE", 0)};
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    const bool asTold = stored.coins == last.coins && stored.lives == last.lives && stored.best == last.best;
    const bool plusInFlight =
        stored.coins == inFlight.coins && stored.lives == inFlight.lives && stored.best == inFlight.best;
    EXPECT_TRUE(asTold || plusInFlight) << "round " << round << " after step " << last.step << ": stored "
                                        << stored.coins << " coins, " << stored.lives << " lives, best " << stored.best
                                        << "; told " << last.coins << ", " << last.lives << ", " << last.best;
    EXPECT_GE(last.step, 0) << "round " << round << ": the child made no change before the kill";
  }
}

#ifdef VANTREL_BINARY
TEST_F(DurabilityTest, AHeadlessGameKilledMidMatchLeavesAStoreTheNextRunReads) {
  const std::string dir = folder.string();
  const std::string run = std::string(VANTREL_BINARY) + " --headless --seconds 45 --seed 3 --autopilot --json --data-dir '" +
                          dir + "' 2>/dev/null";
  // A whole run first: coins banked at its end.
  int status = 0;
  std::string summary = RunOutput(run, status);
  ASSERT_EQ(status, 0);
  const Json firstJson = Json::parse(summary);
  const int coins = firstJson["coins"].get<int>();
  EXPECT_EQ(firstJson["lives"].get<int>(), 20) << "a new player plays for free";
  EXPECT_GT(firstJson["startup_ms"].get<double>(), 0);

  // Killed mid-match: the match's coins are not banked, the earlier ones stay.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", ("exec " + run + " >/dev/null").c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);

  summary = RunOutput(run, status);
  ASSERT_EQ(status, 0);
  EXPECT_GE(Json::parse(summary)["coins"].get<int>(), coins) << "the banked coins are still there";
}
#endif
}  // namespace
