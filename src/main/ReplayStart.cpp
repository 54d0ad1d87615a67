/*
 * Converts launch options to a replay's starting state and back, storing the map by its listed
 * name and looking its position up again on the way back.
 */
#include "main/ReplayStart.h"

#include "game/MapDatas.h"
#include "platform/storage/PlayerPrefs.h"

Replay StartOf(const LaunchOptions& options) {
  Replay start;
  start.seed = options.seed;
  start.seconds = options.seconds;
  start.environment = options.env;
  start.map = MapFiles::ListedName(options.map);
  start.autopilot = options.autopilot;
  start.home = options.home;
  // The options hold no difficulty; it comes from the stored prefs, 0 when unset.
  start.difficulty = PlayerPrefs::GetInt("DIFF_LEVEL", 0);
  return start;
}

LaunchOptions OptionsOf(const Replay& replay, const LaunchOptions& asked) {
  LaunchOptions o;
  o.headless = asked.headless;
  o.json = asked.json;
  o.seed = replay.seed;
  o.seconds = replay.seconds;
  o.env = replay.environment;
  o.map = MapFiles::ListedPosition(replay.map);
  o.autopilot = replay.autopilot;
  o.home = replay.home;
  o.screenshot = asked.screenshot;
  o.at = asked.at;
  return o;
}
