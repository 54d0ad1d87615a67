#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/storage/AppData.h"

void FuzzQuiet() {
  static const bool once = [] {
    if (std::getenv("VANTREL_FUZZ_LOG")) return true;  // to read what a crasher went through
    Log::SetSink([](LogLevel, std::string_view, std::string_view) {});
    return true;
  }();
  (void)once;
}

const std::string& FuzzDataFolder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-fuzz-XXXXXX").string();
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    AppData::SetFolder(pattern);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(AppData::Folder(), ec);
    });
    return pattern;
  }();
  if (AppData::Folder() != folder) AppData::SetFolder(folder);
  return folder;
}

void ClearFuzzDataFolder() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(FuzzDataFolder(), ec))
    std::filesystem::remove_all(entry.path(), ec);
}
