/*
 * Keeps the gallery's photograph paths, oldest first, with a map from path to replay name, and
 * stores both as one JSON text in PlayerPrefs. Load replaces what is in memory. Add and
 * DropMissing change only memory and the image files, so a change lasts only once Save is called.
 */
#include "ui/ScreenshotItems.h"

#include <algorithm>
#include <cstdio>

#include "common/LocalDateTime.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
constexpr const char* kTag = "GALLERY";
}

void ScreenshotItems::Load() {
  ScreenshotPaths.clear();
  replays.clear();
  const std::string text = PlayerPrefs::GetString(kKey, "");
  if (text.empty()) return;
  const std::optional<Json> parsed = ParseJson(text);
  // Text that does not parse becomes a null Json, so it takes the same warning branch as a
  // document of the wrong shape.
  const Json doc = parsed.value_or(Json());
  if (!doc.is_object() || !doc.contains("ScreenshotPaths") || !doc["ScreenshotPaths"].is_array()) {
    Log::Warning(kTag, std::string("'") + kKey + "' is damaged; the gallery starts empty");
    return;
  }
  // Names that fail the check are skipped, since listed paths are later passed to AppData::Delete.
  for (const Json& p : doc["ScreenshotPaths"])
    if (p.is_string() && AppData::IsSafeFileName(p.get<std::string>())) ScreenshotPaths.push_back(p.get<std::string>());
  if (doc.contains("Replays") && doc["Replays"].is_object())
    for (const auto& [path, name] : doc["Replays"].items())
      if (name.is_string()) replays[path] = name.get<std::string>();
}

void ScreenshotItems::Save() const {
  Json doc = Json::object();
  doc["ScreenshotPaths"] = ScreenshotPaths;
  Json linked = Json::object();
  // Only links of listed photographs are written, so a leftover entry in replays disappears from
  // storage at the next save.
  for (const std::string& p : ScreenshotPaths)
    if (auto it = replays.find(p); it != replays.end() && !it->second.empty()) linked[p] = it->second;
  doc["Replays"] = linked;
  PlayerPrefs::SetString(kKey, WriteJson(doc));
}

void ScreenshotItems::DropMissing() {
  std::erase_if(ScreenshotPaths, [this](const std::string& p) {
    if (AppData::Exists(p)) return false;
    Log::Info(kTag, "photograph " + p + " is gone: dropped from the gallery");
    replays.erase(p);
    return true;
  });
}

void ScreenshotItems::Add(const std::string& path, const std::string& replay, size_t max) {
  // Missing files go first so they do not use up room: with max 3 and one of three files gone, the
  // new photograph fits and nothing is deleted.
  DropMissing();
  ScreenshotPaths.push_back(path);
  if (!replay.empty()) replays[path] = replay;
  while (ScreenshotPaths.size() > max) {
    const std::string oldest = ScreenshotPaths.front();
    // A failed delete only logs; the entry is still removed below, which lets the loop end.
    if (!AppData::Delete(oldest)) Log::Warning(kTag, "the oldest photograph " + oldest + " could not be deleted");
    replays.erase(oldest);
    ScreenshotPaths.erase(ScreenshotPaths.begin());
  }
}

std::string ScreenshotItems::ReplayOf(const std::string& path) const {
  auto it = replays.find(path);
  return it == replays.end() ? std::string() : it->second;
}

std::string ScreenshotItems::NewFileName(int width, int height, const LocalDateTime& at) {
  char base[96];
  std::snprintf(base, sizeof base, "%s/screen_%dx%d_%04d-%02d-%02d_%02d-%02d-%02d", kFolder, width, height, at.year,
                at.month, at.day, at.hour, at.minute, at.second);
  std::string name = std::string(base) + ".png";
  // A second photograph within the same second gets "_2", the next "_3". The name is not reserved,
  // so the file must be written before another name is requested.
  for (int n = 2; AppData::Exists(name); ++n) name = std::string(base) + "_" + std::to_string(n) + ".png";
  return name;
}
