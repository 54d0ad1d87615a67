// LaunchOptions: what the command line asks of a run of the game.
#pragma once

#include <cstdint>
#include <string>

struct LaunchOptions {
  bool headless = false;  // no window: a fixed-step match and a printed summary
  double seconds = 60;    // headless: seconds of game to simulate
  uint64_t seed = 1;      // the one random generator's seed
  std::string dataDir;    // the app data folder; empty: the platform default
  bool json = false;      // headless: the summary as one JSON object
};

// Parses argv into `out`. Returns -1 to go on, else the exit code to leave with (help, errors).
int ParseLaunchOptions(int argc, char** argv, LaunchOptions& out);
