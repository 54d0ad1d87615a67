// ScreenshotItems: the gallery's list of photographs, kept in the preference store under
// "screenshotPaths" as {"ScreenshotPaths": [...], "Replays": {path: replay name}}. Paths are
// relative to the data folder ("screenshots/screen_540x540_2026-12-25_08-50-00.png"), oldest
// first; a photograph remembers the replay of its match when one was kept.
//
// - Add drops the entries whose file is gone, then deletes the oldest photographs past `max`:
//   the list never holds more than `max` entries, whatever is missing on disk.
// - A damaged stored list is read as empty, with a log line; the files stay where they are.
#pragma once

#include <map>
#include <string>
#include <vector>

struct LocalDateTime;

class ScreenshotItems {
public:
  static constexpr const char* kKey = "screenshotPaths";
  static constexpr const char* kFolder = "screenshots";

  std::vector<std::string> ScreenshotPaths;     // oldest first
  std::map<std::string, std::string> replays;   // path -> the match's replay name

  void Load();
  void Save() const;
  void Add(const std::string& path, const std::string& replay, size_t max);
  void DropMissing();  // entries whose file is gone
  std::string ReplayOf(const std::string& path) const;  // empty when none was kept

  // "screenshots/screen_WxH_yyyy-MM-dd_HH-mm-ss.png", with "_2", "_3" ... before ".png" when
  // that name is taken already (two photographs in the same second).
  static std::string NewFileName(int width, int height, const LocalDateTime& at);
};
