/*
 * Runs one match from start to printed summary. The scene is prepared first; then a single
 * afterStep hook does the work between frames, whether fixed steps or a replay drive them: it ends
 * the recorded frame, opens the screen, starts the match, tracks the human and captures images.
 * When the frames are done, the summary is built, handed to the recorder if there is one, and
 * printed as JSON or text. The exit code turns to 1 when an image or render figures were asked for
 * and could not be made.
 */
#include "main/HeadlessMatch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "game/EnvironmentController.h"
#include "game/GameManager.h"
#include "game/MapsManager.h"
#include "main/Environments.h"
#include "main/ReplayWatch.h"
#include "main/Screens.h"
#include "progression/InventoryManager.h"
#include "main/OffscreenCapture.h"
#include "main/RenderStatsRecorder.h"
#include "main/HumanAutopilot.h"
#include "ui/UIManager.h"
#include "main/MatchSummary.h"
#include "main/Startup.h"
#include "match/MatchStats.h"
#include "match/Playground.h"
#include "match/Player.h"
#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/app/FrameStats.h"
#include "platform/app/HeadlessApp.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"

void PrepareHeadlessMatch(Scene& scene, const LaunchOptions& options) {
  // Without the autopilot the human keeps the heading it starts with, as an idle player would.
  if (options.autopilot) scene.CreateObject("HumanAutopilot")->AddComponent<HumanAutopilot>();
  // The counters are static and would otherwise carry over from an earlier run in the same
  // process.
  MatchStats::Reset();
  ForceEnvironment(options.env);
  // The option counts from 1 and the level from 0, so --map 3 selects level 2; 0 leaves the level
  // alone.
  if (MapsManager* maps = MapsManager::Instance; maps && options.map > 0) maps->SetCurrentLevel(options.map - 1);
  if (InventoryManager* inv = InventoryManager::instance)
    for (const std::string& id : options.wear) {
      // Unlocking selects: the id is looked up among the cars, zones, trails and emojis in turn.
      if (inv->GetSkin(id)) inv->UnlockCardSkin(id);
      else if (inv->getZoneSkin(id) && id != "Random") inv->UnlockZoneSkin(id);
      else if (inv->getTrailSkin(id)) inv->UnlockTrailSkin(id);
      else if (inv->getEmoji(id)) inv->UnlockEmoji(id);
      else Log::Warning("LAUNCH", "--wear: no skin '" + id + "' in the catalogue");
    }
}

// Safe to call after every step: once matchesStarted leaves 0 it does nothing, so a run starts one
// match and does not begin another when that one ends.
void StartMatchWhenUp(const LaunchOptions& options) {
  GameManager* game = GameManager::api();
  if (options.home || !game || !game->IsStarted || game->matchesStarted != 0) return;
  if (options.map > 0)
    game->PlayInMap();
  else
    game->Play(false);
}

// Works on a copy, so the caller's summary keeps its timings. A new figure that depends on wall
// time or memory must be added to this list, or two runs of the same seed would record different
// summaries.
Json DeterministicSummary(const Json& summary) {
  Json kept = summary;
  for (const char* key : {"fps_wall", "frame_ms_mean", "frame_ms_p99", "frame_ms_max", "peak_rss_mb", "startup_ms"})
    kept.erase(key);
  return kept;
}

// The caller owns screenOpened and must pass the same variable each step: it makes the panel open
// once instead of on every frame. The screen comes before the match start, so the consent panel is
// already passed over when play begins.
void FollowHeadlessFlow(const LaunchOptions& options, bool& screenOpened) {
  if (!screenOpened && GameManager::api() && GameManager::api()->IsStarted) {
    screenOpened = true;
    if (!options.screen.empty()) Screens::Open(options.screen);
    else Screens::HideConsent();
  }
  StartMatchWhenUp(options);
}

int RunHeadlessMatch(Scene& scene, const LaunchOptions& options, std::chrono::steady_clock::time_point processStart,
                     HeadlessReplay replay) {
  PrepareHeadlessMatch(scene, options);
  bool screenOpened = false;
  Text* replayBar = nullptr;
  double firstFrameMs = 0;

  // Only a run that shows frames draws them: without a screenshot or render figures nothing is
  // drawn (no GL is touched, and the match runs as fast as the simulation allows).
  std::unique_ptr<OffscreenCapture> capture;
  if (!options.screenshot.empty() || options.renderStats) capture = OffscreenCapture::Create(scene);
  RenderSystem& render = scene.System<RenderSystem>();
  // Stays off when the off-screen target could not be created, so later code can rely on a capture
  // whenever frames are drawn.
  render.drawEachFrame = options.renderStats && capture;
  RenderStatsRecorder renderFigures;
  // Rounds to the nearest frame at 60 per second: 10 s is frame 600, and 2.51 s (150.6) is frame
  // 151.
  const long captureFrame = long(options.at * 60.0 + 0.5);
  int exitCode = 0;

  HumanResult human;
  size_t matchStartFrame = 0;  // frame costs count from the match on, not the start-up frames
  HeadlessApp app(scene);
  HeadlessRun run;
  run.seconds = options.seconds;
  // Runs after each step for both drivers. The recorder closes its frame first, before anything
  // below changes the game.
  run.afterStep = [&] {
    if (replay.recorder) replay.recorder->EndFrame(Time::unscaledDeltaTime);
    if (Time::frameCount == 1)
      firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
    // Read before the flow below can start the match, so that the change from not playing to
    // playing shows within this same step.
    const bool wasPlaying = GameManager::api() && GameManager::api()->isPLaying;
    FollowHeadlessFlow(options, screenOpened);
    if (replay.controls && !replayBar && GameManager::api() && GameManager::api()->IsStarted)
      replayBar = ReplayWatch::ShowBar(*replay.controls);
    // The autopilot takes the revive offer as soon as it shows (a player would within 5 s).
    if (options.autopilot && UIManager::Instance && UIManager::Instance->IsRVPanelShown())
      if (GameManager* game = GameManager::api()) game->watchVideoToRepawn();
    // Only the first start counts, since matchStartFrame is no longer 0 afterwards. If no match
    // starts it stays 0 and the statistics cover the whole run.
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
  // A replay decides its own frames, so run.seconds has no part in it, yet it goes through the
  // same hook as a fixed-step run.
  const FrameStats& allFrames = replay.player ? replay.player->Run(scene, run.afterStep) : app.Run(run);
  const FrameStats stats = allFrames.From(matchStartFrame);
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  Json summary = MatchSummaryJson(options, allFrames, stats, wallSeconds, human);
  summary["startup_ms"] = firstFrameMs;
  // Must come before the render figures are merged in below: those include build times, which
  // differ from machine to machine.
  if (replay.recorder) replay.recorder->Finish(WriteJson(DeterministicSummary(summary)));
  if (options.json) {
    if (options.renderStats) summary.update(renderFigures.Summary());
    std::printf("%s\n", WriteJson(summary).c_str());
    // The summary is still printed, but the exit code tells a script that the requested drawing
    // never happened. The text path ends with the same rule.
    if ((!options.screenshot.empty() || options.renderStats) && !capture) exitCode = 1;
    return exitCode;
  }
  const std::vector<RankingRow> rows = CurrentRanking();
  // Covers all frames, start-up included, and gives 0 when no wall time was measured instead of
  // dividing by it.
  const double fps = wallSeconds > 0 ? double(allFrames.frames()) / wallSeconds : 0;
  std::printf("vantrel headless: seed %llu, %.1f s, %zu frames (%.0f frames/s of wall time)\n",
              static_cast<unsigned long long>(options.seed), options.seconds, allFrames.frames(), fps);
  std::printf("environment %s, %s\n", EnvironmentKey().c_str(),
              MapName().empty() ? "round arena" : ("map " + std::to_string(options.map) + " " + MapName()).c_str());
  std::printf("ranking:\n");
  // Owner 1 is the human, whose row gets the mark.
  for (size_t i = 0; i < rows.size(); ++i)
    std::printf("  %2zu. %-16s %6.2f %%  %2d kills%s\n", i + 1, rows[i].name.c_str(), rows[i].share, rows[i].kills,
                rows[i].ownerID == 1 ? "  (you)" : "");
  std::printf("you: %s, share %.2f %%, %d kills, best streak %d, %.1f s at rank 1\n", human.alive ? "alive" : "out",
              human.share, human.kills, human.bestStreak, human.secondsAtTop);
  std::printf("kept: %d coins, %d lives, best share %.2f %%; started in %.1f ms\n", PlayerPrefs::GetInt("playerCoin", 0),
              PlayerPrefs::GetInt("LIFE", 0), double(PlayerPrefs::GetFloat("PLAYER_PREFS_BEST_SCORE", 0)), firstFrameMs);
  std::printf("captures %d, cuts %d, burns %d, deaths %d\n", MatchStats::captures, MatchStats::cuts,
              MatchStats::burns, MatchStats::deaths);
  // Without a capture no frame was drawn, so there are no figures to print.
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
