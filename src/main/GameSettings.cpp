/*
 * Copies known text values from a JSON file over the settings in memory. Each key is taken on its
 * own, so a partial file replaces just what it names.
 */
#include "main/GameSettings.h"

#include "bots/BotSettings.h"
#include "common/BuildSettings.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/storage/AppData.h"

namespace {
void Take(const Json& from, const char* key, std::string& into) {
  auto it = from.find(key);
  // A missing key leaves the old value in place. A value of another type is logged and skipped,
  // and the keys after it are still read.
  if (it == from.end()) return;
  if (it->is_string()) {
    into = it->get<std::string>();
  } else {
    Log::Warning("settings", std::string("\"") + key + "\" is not a text: ignored");
  }
}
}  // namespace

void LoadGameSettings(const std::string& fileName) {
  const auto text = AppData::ReadText(fileName);
  if (!text) return;
  const auto json = ParseJson(*text);
  if (!json || !json->is_object()) {
    Log::Warning("settings", fileName + " is not a JSON object: built-in settings kept");
    return;
  }
  BuildSettings& build = BuildSettings::Current();
  Take(*json, "webServerAddress", build.webServerAddress);
  Take(*json, "storeHost", build.storeHost);
  Take(*json, "applicationId", build.applicationId);
  Take(*json, "privacyPolicyAddress", build.privacyPolicyAddress);
  Take(*json, "connectivityProbeAddress", build.connectivityProbeAddress);
  Take(*json, "countryServiceAddress", BotSettings::Current().countryServiceAddress);
}
