// FreshGame: what a benchmark of the whole game sets up first — quiet logs, the seed, the
// preferences in memory and an empty data folder of its own (no bot records from earlier
// runs change the match).
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"

inline void FreshGame(const std::string& folderName) {
  Log::SetQuiet(true);
  Random::InitState(1);
  PlayerPrefs::Install(MakeMemoryPreferenceStore());
  const std::filesystem::path data = std::filesystem::temp_directory_path() / folderName;
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  AppData::SetFolder(data.string());
}
