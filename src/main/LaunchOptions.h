// LaunchOptions: what the command line asks of a run of the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LaunchOptions {
  bool headless = false;  // no window: a fixed-step match and a printed summary
  double seconds = 60;    // headless: seconds of game to simulate
  uint64_t seed = 1;      // the one random generator's seed
  std::string dataDir;    // the app data folder; empty: the platform default
  bool json = false;      // headless: the summary as one JSON object
  bool autopilot = false; // headless: a bot driver of its own steers the human
  std::string env;           // snow, desert or meadow; empty: the environment won last
  int map = 0;               // N: play the N-th map of the list (1 = the first); 0: the round arena
  std::string screenshot;    // headless: render the frame at `at` off-screen into this PNG
  double at = 10;            // seconds into the run of that frame
  bool renderStats = false;  // headless: draw every frame off-screen and report what it cost
  bool home = false;         // headless: stay on the home screen (bots roam, no match starts)
  std::string screen;        // headless: open this screen once the game is up (implies home)
  std::string replay;        // play this replay file instead of a new match
  bool startupTimes = false; // window: leave after the first home frame, printing the start-up times as JSON
  std::vector<std::string> wear;  // headless: skin ids the human owns and wears (car, zone, trail, emoji)
  // Play as a player who finished the tutorial (stores nothing). Headless runs always do, but
  // for --screen tutorial: a fresh scratch folder would otherwise start every run with it.
  bool skipTutorial = false;
};

// Parses argv into `out`. Returns -1 to go on, else the exit code to leave with (help, errors).
int ParseLaunchOptions(int argc, char** argv, LaunchOptions& out);
