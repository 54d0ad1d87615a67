#include "main/HeadlessMatch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "game/GameManager.h"
#include "main/Environments.h"
#include "main/Screens.h"
#include "main/OffscreenCapture.h"
#include "main/RenderStatsRecorder.h"
#include "main/HumanAutopilot.h"
#include "main/MatchSummary.h"
#include "match/MatchStats.h"
#include "match/Playground.h"
#include "match/Player.h"
#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/app/HeadlessApp.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PlayerPrefs.h"

void PrepareHeadlessMatch(Scene& scene, const LaunchOptions& options) {
  // Without the autopilot the human keeps the heading it starts with, as an idle player would.
  if (options.autopilot) scene.CreateObject("HumanAutopilot")->AddComponent<HumanAutopilot>();
  MatchStats::Reset();
  const EnvironmentShape env = EnvironmentShapeOf(options.env);
  // Both: the first level-up copies nbPlayerMax into NbPlayers.
  if (GameManager* game = GameManager::api()) game->NbPlayers = game->nbPlayerMax = env.participants;
  if (Playground::Instance) Playground::Instance->SetRadius(env.radius);
  Environments::Apply(options.env);
}

void StartMatchWhenUp(const LaunchOptions& options) {
  GameManager* game = GameManager::api();
  if (!options.home && game && game->IsStarted && game->matchesStarted == 0) game->Play(false);
}

int RunHeadlessMatch(Scene& scene, const LaunchOptions& options, std::chrono::steady_clock::time_point processStart) {
  PrepareHeadlessMatch(scene, options);
  bool screenOpened = false;
  double firstFrameMs = 0;

  // Only a run that shows frames draws them: without a screenshot or render figures nothing is
  // drawn (no GL is touched, and the match runs as fast as the simulation allows).
  std::unique_ptr<OffscreenCapture> capture;
  if (!options.screenshot.empty() || options.renderStats) capture = OffscreenCapture::Create(scene);
  RenderSystem& render = scene.System<RenderSystem>();
  render.drawEachFrame = options.renderStats && capture;
  RenderStatsRecorder renderFigures;
  const long captureFrame = long(options.at * 60.0 + 0.5);
  int exitCode = 0;

  HumanResult human;
  size_t matchStartFrame = 0;  // frame costs count from the match on, not the start-up frames
  HeadlessApp app(scene);
  HeadlessRun run;
  run.seconds = options.seconds;
  run.afterStep = [&] {
    if (Time::frameCount == 1)
      firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
    if (!screenOpened && GameManager::api() && GameManager::api()->IsStarted) {
      screenOpened = true;
      if (!options.screen.empty()) Screens::Open(options.screen);
      else Screens::HideConsent();
    }
    const bool wasPlaying = GameManager::api() && GameManager::api()->isPLaying;
    StartMatchWhenUp(options);
    if (!wasPlaying && GameManager::api() && GameManager::api()->isPLaying && matchStartFrame == 0)
      matchStartFrame = size_t(Time::frameCount);
    human.Track();
    if (render.drawEachFrame) renderFigures.AfterFrame(render.stats());
    if (capture && !options.screenshot.empty() && Time::frameCount == captureFrame) {
      if (capture->Capture(options.screenshot)) {
        Log::Info("capture", "wrote " + options.screenshot);
      } else {
        Log::Error("capture", "could not write " + options.screenshot);
        exitCode = 1;
      }
    }
  };
  const auto wallStart = std::chrono::steady_clock::now();
  const FrameStats& allFrames = app.Run(run);
  const FrameStats stats = allFrames.From(matchStartFrame);
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  const std::vector<RankingRow> rows = CurrentRanking();
  const double fps = wallSeconds > 0 ? double(allFrames.frames()) / wallSeconds : 0;

  if (options.json) {
    Json summary = MatchSummaryJson(options, allFrames, stats, wallSeconds, human);
    summary["startup_ms"] = firstFrameMs;
    if (options.renderStats) summary.update(renderFigures.Summary());
    std::printf("%s\n", WriteJson(summary).c_str());
    if ((!options.screenshot.empty() || options.renderStats) && !capture) exitCode = 1;
    return exitCode;
  }
  std::printf("vantrel headless: seed %llu, %.1f s, %zu frames (%.0f frames/s of wall time)\n",
              static_cast<unsigned long long>(options.seed), options.seconds, allFrames.frames(), fps);
  std::printf("ranking:\n");
  for (size_t i = 0; i < rows.size(); ++i)
    std::printf("  %2zu. %-16s %6.2f %%  %2d kills%s\n", i + 1, rows[i].name.c_str(), rows[i].share, rows[i].kills,
                rows[i].ownerID == 1 ? "  (you)" : "");
  std::printf("you: %s, share %.2f %%, %d kills, best streak %d, %.1f s at rank 1\n", human.alive ? "alive" : "out",
              human.share, human.kills, human.bestStreak, human.secondsAtTop);
  std::printf("kept: %d coins, %d lives, best share %.2f %%; started in %.1f ms\n", PlayerPrefs::GetInt("playerCoin", 0),
              PlayerPrefs::GetInt("LIFE", 0), double(PlayerPrefs::GetFloat("PLAYER_PREFS_BEST_SCORE", 0)), firstFrameMs);
  std::printf("captures %d, cuts %d, burns %d, deaths %d\n", MatchStats::captures, MatchStats::cuts,
              MatchStats::burns, MatchStats::deaths);
  if (options.renderStats && capture) {
    const Json f = renderFigures.Summary();
    std::printf("rendered %zu frames: draw calls mean %.1f, max %d; vertices uploaded mean %.0f, max %zu; "
                "frame build mean %.3f ms, max %.3f ms; mesh uploads in %zu frames without a territory change: %d\n",
                renderFigures.frames(), f["draw_calls_mean"].get<double>(), f["draw_calls_max"].get<int>(),
                f["vertices_uploaded_mean"].get<double>(), f["vertices_uploaded_max"].get<size_t>(),
                f["frame_build_ms_mean"].get<double>(), f["frame_build_ms_max"].get<double>(), renderFigures.idleFrames(),
                renderFigures.meshUploadsInIdleFrames());
  }
  if ((!options.screenshot.empty() || options.renderStats) && !capture) exitCode = 1;
  return exitCode;
}
