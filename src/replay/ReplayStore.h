// ReplayStore: the replays kept in the data folder's replays/ folder, written through the
// data-folder helpers (atomic, confined). A match's replay is saved when it ends; the newest
// kKept replays stay, with any the player marked to keep, and older ones are deleted.
//
// Names are "match-<Unix ms, 13 digits>[-n].vrp", so name order is the order they were made.
// A mark to keep is a file "<name>.keep" beside it.
//
// The end screen's "Watch replay" takes LatestName() (the match just played), Keep() marks it,
// and plays it with `vantrel --replay PathOf(name)` or a ReplayPlayer on Load(name).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "replay/Replay.h"

class ReplayStore {
public:
  static constexpr size_t kKept = 20;
  static constexpr const char* kFolder = "replays";

  // Saves the encoded replay under a new name (returned; empty with a log line on failure)
  // and deletes what is no longer kept.
  static std::string Save(const Replay& replay, int64_t wallMs);
  static std::vector<std::string> Names();  // oldest first
  static std::string LatestName();          // empty when there is none
  static bool Keep(const std::string& name, bool keep = true);
  static bool IsKept(const std::string& name);
  static std::string PathOf(const std::string& name);  // the file's full path
  static std::optional<Replay> Load(const std::string& name, std::string& error);
  static void Prune();  // deletes the oldest unmarked replays past the newest kKept
};
