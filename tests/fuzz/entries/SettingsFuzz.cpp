// settings.json as the program reads it at start from the data folder: only texts are taken,
// and nothing but the addresses it names changes.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "bots/BotSettings.h"
#include "common/BuildSettings.h"
#include "main/GameSettings.h"

int FuzzSettings(const uint8_t* data, size_t size) {
  FuzzQuiet();
  {  // written plainly: the data folder's atomic write syncs to disk, a thousand times too slow here
    std::FILE* file = std::fopen((FuzzDataFolder() + "/settings.json").c_str(), "wb");
    FUZZ_CHECK(file != nullptr);
    FUZZ_CHECK(std::fwrite(data, 1, size, file) == size);
    std::fclose(file);
  }
  const BuildSettings buildBefore = BuildSettings::Current();
  LoadGameSettings("settings.json");
  // Fields the file has no say in stay as they were.
  const BuildSettings& build = BuildSettings::Current();
  FUZZ_CHECK(build.productName == buildBefore.productName);
  FUZZ_CHECK(build.attributionDevKey == buildBefore.attributionDevKey);
  FUZZ_CHECK(build.feedbackMailAccount == buildBefore.feedbackMailAccount);
  BuildSettings::Current() = buildBefore;
  BotSettings::Current() = BotSettings{};
  ClearFuzzDataFolder();
  return 0;
}
