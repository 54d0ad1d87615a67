// ScriptedAnalyticsService: analytics for tests. The readiness check waits until the test
// calls Answer; events are kept in Events() whether or not the check was answered.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

class ScriptedAnalyticsService : public AnalyticsService {
public:
  void CheckDependencies(std::function<void(AnalyticsStatus)> done) override;
  void LogEvent(const std::string& name) override { _events.push_back(name); }
  void SetConsent(bool granted) override { consent.push_back(granted); }
  std::vector<bool> consent;  // every report, in order

  int ChecksWaiting() const { return int(_waiting.size()); }
  void Answer(AnalyticsStatus status);  // answers every waiting check
  const std::vector<std::string>& Events() const { return _events; }
  void ClearEvents() { _events.clear(); }

private:
  std::vector<std::function<void(AnalyticsStatus)>> _waiting;
  std::vector<std::string> _events;
};
