/*
 * Collects the figures of a match from the zone manager, the counters of MatchStats, the UI and
 * the stored prefs into one JSON object. HumanResult::Track carries state from frame to frame: it
 * has to run while the human exists, because the summary reads the values it kept and not the
 * player itself. The ranking, the territory hash, the screen and the stored coins are read at the
 * moment MatchSummaryJson is called.
 */
#include "main/MatchSummary.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "game/EnvironmentController.h"
#include "game/GameManager.h"
#include "game/MapsManager.h"
#include "main/Environments.h"
#include "match/MatchStats.h"
#include "match/Player.h"
#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "replay/TerritoryHash.h"
#include "ui/UIManager.h"

// A player with no zone or a destroyed one is left out, so the list may be shorter than the
// registered players, and it is empty without a zone manager.
std::vector<RankingRow> CurrentRanking() {
  std::vector<RankingRow> rows;
  if (!ZoneManager::instance) return rows;
  for (Player* p : ZoneManager::instance->Players())
    if (p->PlayerZone() && !p->PlayerZone()->IsDestroyed())
      rows.push_back({p->PlayerName, p->OwnerID, p->_zonePercent, p->KillCount()});
  // Stable, so equal shares keep the order in which Players() gave them: shares of 12, 30 and 30
  // come out as second, third, first.
  std::stable_sort(rows.begin(), rows.end(), [](const RankingRow& a, const RankingRow& b) { return a.share > b.share; });
  return rows;
}

void HumanResult::Track() {
  Player* human = ZoneManager::instance ? ZoneManager::instance->myPlayer.get() : nullptr;
  alive = human && !human->_killed;
  // With the player gone only alive changes; share, kills and the rest keep the last values seen,
  // and the summary reports those.
  if (!human) return;
  // Latched: once seen true it stays true, whatever the player's own flag does later.
  revived = revived || human->isRespawned;
  share = human->_zonePercent;
  kills = human->KillCount();
  // The last key is the highest streak: keys 1 and 3 give 3. An empty map has no last entry to
  // read, hence the test.
  if (!human->comboInMatch.empty()) bestStreak = std::max(bestStreak, human->comboInMatch.rbegin()->first);
  secondsAtTop = human->totalTimeTop1;
}

std::string EnvironmentKey() {
  const EnvironmentController* env = EnvironmentController::api();
  return env ? Environments::KeyOf(env->curEnviroment) : Environments::Current().name;
}

std::string MapName() {
  const MapsManager* maps = MapsManager::Instance;
  const MapDatas* map = maps ? maps->GetCurrentLevel() : nullptr;
  return map ? map->name : std::string();
}

Json MatchSummaryJson(const LaunchOptions& options, const FrameStats& allFrames, const FrameStats& measured,
                      double wallSeconds, const HumanResult& human) {
  Json ranking = Json::array();
  for (const RankingRow& r : CurrentRanking())
    ranking.push_back({{"name", r.name}, {"owner", r.ownerID}, {"share", r.share}, {"kills", r.kills}});
  // All frames count here, while the frame times below come from the measured ones. 600 frames in
  // 5 s give 120; no elapsed time gives 0 instead of a division by zero.
  const double fps = wallSeconds > 0 ? double(allFrames.frames()) / wallSeconds : 0;
  // The ground at the end to the bit, as text (a page's numbers hold 53 bits): two runs with
  // one hash ended on bit-identical territories.
  char territories[17];
  // Sixteen zero-padded hex digits and the terminator fill the 17 chars exactly; a hash of 255
  // reads 00000000000000ff.
  std::snprintf(territories, sizeof territories, "%016" PRIx64, TerritoryHash());
  // The game over screen is tested before isPLaying and so wins when both hold. An empty map name
  // is written as null.
  return {{"seed", options.seed},
          {"seconds", options.seconds},
          {"frames", allFrames.frames()},
          {"measured_frames", measured.frames()},
          {"fps_wall", fps},
          {"captures", MatchStats::captures},
          {"cuts", MatchStats::cuts},
          {"burns", MatchStats::burns},
          {"deaths", MatchStats::deaths},
          {"human", {{"alive", human.alive},
                     {"share", human.share},
                     {"kills", human.kills},
                     {"best_streak", human.bestStreak},
                     {"seconds_at_rank_1", human.secondsAtTop},
                     {"revived", human.revived}}},
          {"screen", UIManager::Instance && UIManager::Instance->IsShown(UIManager::Instance->references.GameOver)
                         ? "game_over"
                         : (GameManager::api() && GameManager::api()->isPLaying ? "match" : "home")},
          {"ranking", ranking},
          {"territory_hash", territories},
          {"environment", EnvironmentKey()},
          {"map", MapName().empty() ? Json(nullptr) : Json(MapName())},
          {"map_index", options.map},
          {"frame_ms_mean", measured.MeanMs()},
          {"frame_ms_p99", measured.PercentileMs(99)},
          {"frame_ms_max", measured.MaxMs()},
          {"peak_rss_mb", PeakResidentMegabytes()},
          // What the player keeps, as the store holds it now.
          {"coins", PlayerPrefs::GetInt("playerCoin", 0)},
          {"lives", PlayerPrefs::GetInt("LIFE", 0)},
          {"best_score", PlayerPrefs::GetFloat("PLAYER_PREFS_BEST_SCORE", 0)}};
}
