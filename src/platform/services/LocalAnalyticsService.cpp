#include "platform/services/LocalAnalyticsService.h"

#include "platform/core/Log.h"

void LocalAnalyticsService::CheckDependencies(std::function<void(AnalyticsStatus)> done) {
  if (done) _waiting.push_back(std::move(done));
}

void LocalAnalyticsService::LogEvent(const std::string& name) {
  Log::Info("ANALYTICS", "event " + name);
  _events.push_back(name);
}

void LocalAnalyticsService::Update(float) {
  std::vector<std::function<void(AnalyticsStatus)>> answering;
  answering.swap(_waiting);  // an answer may ask again: that one waits for the next frame
  for (auto& done : answering) done(AnalyticsStatus::Available);
}
