// MatchStats: counts of what happened in the run (captures, cuts, burns, deaths, game overs),
// for the headless summary and the benchmarks. Plain counters, reset by whoever reads them.
#pragma once

struct MatchStats {
  static inline int captures = 0;  // returns home that grew a territory
  static inline int cuts = 0;      // territories cut by another's trip
  static inline int burns = 0;     // trails set burning
  static inline int deaths = 0;    // participants that died
  static inline int gameOvers = 0; // final deaths of the human reported to the game controller

  static void Reset() { captures = cuts = burns = deaths = gameOvers = 0; }
};
