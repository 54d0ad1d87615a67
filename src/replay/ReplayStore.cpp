/*
 * Keeps replays as files whose names begin with a time stamp, so listing and pruning work from the
 * folder alone, without an index. Save picks a free name, writes, then prunes; a failed write
 * deletes nothing. Load, Keep and IsKept pass a caller's name through IsReplayName before they
 * touch a file.
 */
#include "replay/ReplayStore.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/core/Log.h"
#include "platform/storage/AppData.h"
#include "replay/ReplayFile.h"

namespace {
constexpr std::string_view kSuffix = ".vrp";

std::string Rel(const std::string& name) { return std::string(ReplayStore::kFolder) + "/" + name; }

bool IsReplayName(const std::string& name) {
  // The size test comes first, as the subtraction would wrap around for a shorter name. Marker
  // files end in ".keep" and so do not pass.
  return name.size() > kSuffix.size() && name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0 &&
         name.rfind("match-", 0) == 0 && name.find('/') == std::string::npos;
}
}  // namespace

std::vector<std::string> ReplayStore::Names() {
  std::vector<std::string> names;
  std::error_code ec;
  // With `ec`, a folder that does not exist yet gives an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(AppData::Folder() + "/" + kFolder, ec)) {
    const std::string name = entry.path().filename().string();
    if (IsReplayName(name) && AppData::Exists(Rel(name))) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReplayStore::LatestName() {
  const std::vector<std::string> names = Names();
  return names.empty() ? std::string() : names.back();
}

std::string ReplayStore::Save(const Replay& replay, int64_t wallMs) {
  char stamp[32];
  // Zero padding makes the text order of stamps match their time order: 5 becomes
  // match-0000000000005. A negative clock counts as 0.
  std::snprintf(stamp, sizeof stamp, "match-%013lld", static_cast<long long>(std::max<int64_t>(0, wallMs)));
  std::string name = std::string(stamp) + std::string(kSuffix);
  for (int n = 1; AppData::Exists(Rel(name)); ++n) name = std::string(stamp) + "-" + std::to_string(n) + std::string(kSuffix);
  if (!AppData::WriteBytes(Rel(name), ReplayFile::Encode(replay))) {
    Log::Error("replay", "the match's replay could not be saved");
    return {};
  }
  Prune();
  return name;
}

bool ReplayStore::IsKept(const std::string& name) { return IsReplayName(name) && AppData::Exists(Rel(name) + ".keep"); }

bool ReplayStore::Keep(const std::string& name, bool keep) {
  if (!IsReplayName(name) || !AppData::Exists(Rel(name))) return false;
  return keep ? AppData::WriteText(Rel(name) + ".keep", "") : AppData::Delete(Rel(name) + ".keep");
}

std::string ReplayStore::PathOf(const std::string& name) { return AppData::Folder() + "/" + Rel(name); }

std::optional<Replay> ReplayStore::Load(const std::string& name, std::string& error) {
  if (!IsReplayName(name)) {
    error = name + " is not a replay's name";
    return std::nullopt;
  }
  return ReplayFile::Load(PathOf(name), error);
}

void ReplayStore::Prune() {
  const std::vector<std::string> names = Names();
  if (names.size() <= kKept) return;
  // With 23 names, indices 0 to 2 are candidates; a marked one is skipped and nothing newer is
  // deleted in its place.
  for (size_t i = 0; i + kKept < names.size(); ++i) {
    if (IsKept(names[i])) continue;
    AppData::Delete(Rel(names[i]));
  }
}
