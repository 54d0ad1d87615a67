/*
 * Gives the fuzz entries a count of log lines other than Info and one scratch folder per process.
 * Function-local statics make both setups run once, however often an entry calls them.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/storage/AppData.h"

namespace {
size_t g_warnings = 0;
}

void FuzzQuiet() {
  static const bool once = [] {
    const bool show = std::getenv("VANTREL_FUZZ_LOG") != nullptr;  // to read what a crasher went through
    Log::SetSink([show](LogLevel level, std::string_view tag, std::string_view message) {
      if (level != LogLevel::Info) ++g_warnings;
      if (show) std::fprintf(stderr, "%.*s: %.*s\n", int(tag.size()), tag.data(), int(message.size()), message.data());
    });
    return true;
  }();
  (void)once;
}

size_t FuzzWarnings() { return g_warnings; }

const std::string& FuzzDataFolder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-fuzz-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so pattern holds the real path afterwards.
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    AppData::SetFolder(pattern);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(AppData::Folder(), ec);
    });
    return pattern;
  }();
  // The app folder may have been pointed elsewhere since the last call, so it is set back here.
  if (AppData::Folder() != folder) AppData::SetFolder(folder);
  return folder;
}

void ClearFuzzDataFolder() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(FuzzDataFolder(), ec))
    std::filesystem::remove_all(entry.path(), ec);
}
