// FreshGame: what a benchmark of the whole game sets up first: quiet logs, the seeded
// generator, a store in memory and an empty data folder of its own (no bot records or saved
// values from earlier runs change what is measured).
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"

inline void FreshGame(const std::string& folderName, uint64_t seed = 1) {
  Log::SetQuiet(true);
  Random::InitState(seed);
  PlayerPrefs::Install(MakeMemoryPreferenceStore());
  const std::filesystem::path data = std::filesystem::temp_directory_path() / folderName;
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  AppData::SetFolder(data.string());
}
