/*
 * Holds readiness callbacks until Answer gives them all one status.
 */
#include "platform/services/ScriptedAnalyticsService.h"

void ScriptedAnalyticsService::CheckDependencies(std::function<void(AnalyticsStatus)> done) {
  if (done) _waiting.push_back(std::move(done));
}

void ScriptedAnalyticsService::Answer(AnalyticsStatus status) {
  std::vector<std::function<void(AnalyticsStatus)>> answering;
  // Swapped out first, so a check made from a callback waits for the next Answer.
  answering.swap(_waiting);
  for (auto& done : answering) done(status);
}
