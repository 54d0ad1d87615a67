// MatchSummary: what a run reports of its match (the ranking, the human's result, the counts
// and the frame costs), as the headless run prints it and the browser's stats page logs it:
// both give the same JSON fields.
#pragma once

#include <string>
#include <vector>

#include "main/LaunchOptions.h"
#include "platform/app/FrameStats.h"
#include "platform/core/Json.h"

struct RankingRow {
  std::string name;
  int ownerID;
  float share;  // percent
  int kills;
};

// The live ranking: highest share first, ties in registration order.
std::vector<RankingRow> CurrentRanking();

// The human's result, kept up to date while it lives: its object goes with its final death.
struct HumanResult {
  bool alive = false;
  float share = 0;         // percent
  int kills = 0;
  int bestStreak = 0;      // longest kill streak
  float secondsAtTop = 0;  // seconds ranked first
  bool revived = false;    // came back once by the revive video

  void Track();  // after every frame
};

// The environment the match plays in ("snow", "desert", "meadow").
std::string EnvironmentKey();
// The current map's name; empty on the round arena.
std::string MapName();

// `allFrames`: every step of the run; `measured`: those from the match's start on.
Json MatchSummaryJson(const LaunchOptions& options, const FrameStats& allFrames, const FrameStats& measured,
                      double wallSeconds, const HumanResult& human);
