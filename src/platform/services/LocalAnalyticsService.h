// LocalAnalyticsService: desktop and headless analytics. The readiness check answers
// Available in the next frame (as a device service answers later, never inside the call);
// events are logged (Info, "ANALYTICS") and kept in Events().
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

class LocalAnalyticsService : public AnalyticsService {
public:
  void CheckDependencies(std::function<void(AnalyticsStatus)> done) override;
  void LogEvent(const std::string& name) override;
  void Update(float unscaledSeconds) override;

  const std::vector<std::string>& Events() const { return _events; }

private:
  std::vector<std::function<void(AnalyticsStatus)>> _waiting;
  std::vector<std::string> _events;
};
