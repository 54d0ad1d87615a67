/*
 * Configure only stores the two values and Start reads them, so Configure comes first; an empty
 * key warns but still starts.
 */
#include "platform/services/LocalAttributionService.h"

#include "platform/core/Log.h"

void LocalAttributionService::Configure(const std::string& devKey, const std::string& appId) {
  _devKey = devKey;
  _appId = appId;
}

void LocalAttributionService::Start() {
  if (_devKey.empty()) Log::Warning("ATTRIBUTION", "started without a developer key");
  Log::Info("ATTRIBUTION", "started for app '" + _appId + "'");
  _started = true;
}
