// Replay: everything a match needs to be played again exactly, in memory. A match run is
// deterministic given its seed, its starting state, the inputs of every frame and every
// frame's time; a replay holds exactly those (docs/replay-format.md has the file layout).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One preference as the run first read it (before the run wrote it, if it did).
struct ReplayPreference {
  enum class Type : uint8_t { Absent = 0, Int = 1, Float = 2, Text = 3 };
  std::string key;
  Type type = Type::Absent;
  int32_t intValue = 0;
  float floatValue = 0;
  std::string text;
};

// A data-folder file the run reads (the stored bot records, settings), as it was at the start.
struct ReplayDataFile {
  std::string name;  // relative to the data folder
  bool present = false;
  std::string bytes;
};

// Frame time, joystick axes and clocks of one frame. The axes are what the game read that
// frame, rounded to 1/kAxisSteps (the game reads the rounded value while recording too).
struct ReplayFrame {
  static constexpr int kAxisSteps = 256;
  float dt = 0;           // seconds stepped
  int32_t axisX = 0;      // Horizontal, in 1/kAxisSteps
  int32_t axisY = 0;      // Vertical
  bool clockSet = false;  // the clocks were not where one fixed step moves them (see below)
  double monotonic = 0;   // seconds, the app's monotonic clock during the frame (clockSet)
  int64_t wallMs = 0;     // Unix milliseconds, the calendar clock during the frame (clockSet)
};

// A player action taken through the UI that changes the match: the match started (value: the
// map's place in the list, 0 for the round arena), the revive offer taken or declined.
struct ReplayAction {
  // ScreenSize: the screen's pixels as width << 16 | height, before the first frame and
  // whenever they change (a rule reads the view's shape).
  enum class Kind : uint8_t { StartMatch = 1, Revive = 2, DeclineRevive = 3, ScreenSize = 4 };
  uint32_t frame = 0;  // index of the frame it was taken before
  Kind kind = Kind::StartMatch;
  int64_t value = 0;
};

// The territories' outline hash after a frame: playback compares them to find where (if
// ever) it went its own way.
struct ReplayCheckpoint {
  uint32_t frame = 0;  // index of the frame after which it was taken
  uint64_t outlineHash = 0;
};

struct Replay {
  // The build that recorded it (BuildIdentity).
  std::string buildId;
  std::string contentDigest;

  // How the run was started.
  uint64_t seed = 1;
  float frameTime = 1.0f / 60.0f;  // the nominal step, seconds
  double seconds = 0;              // the span the run was asked to play
  std::string environment;         // snow, desert, meadow
  std::string map;                 // empty: the environment's round arena
  bool autopilot = false;          // the human's own bot driver planned its routes
  bool home = false;               // the run stayed on the home screen
  bool window = false;             // played in the window: started by its StartMatch action, with
                                   // the window's advertising timing
  double startMonotonic = 0;       // seconds: the clocks while the scene was built
  int64_t startWallMs = 0;
  int32_t difficulty = 0;          // the difficulty level at the start (also among prefs)
  std::vector<std::string> skins;  // the skins the human wore at the start
  std::vector<ReplayPreference> prefs;
  std::vector<ReplayDataFile> files;

  // What happened.
  std::vector<ReplayFrame> frames;
  std::vector<ReplayAction> actions;  // in frame order
  std::vector<ReplayCheckpoint> checkpoints;
  std::string summary;  // the match's summary as JSON, without wall-time figures
};
