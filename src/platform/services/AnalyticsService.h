// AnalyticsService: named events sent to the analytics service, after its readiness check.
//
// - CheckDependencies answers once with the service's status. A device service may answer
//   on a worker thread: the answer must only set a flag that the frame thread polls.
// - LogEvent sends one bare event name; the game sends nothing before an Available answer.
// - SetConsent(true) once the player accepted the privacy policy: a service that sends events
//   off the device keeps them until then.
#pragma once

#include <functional>
#include <string>
#include <string_view>

enum class AnalyticsStatus { Available, Missing, UpdateRequired, Failed };

std::string_view ToString(AnalyticsStatus status);

class AnalyticsService {
public:
  virtual ~AnalyticsService() = default;
  virtual void CheckDependencies(std::function<void(AnalyticsStatus)> done) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void SetConsent(bool /*granted*/) {}
  virtual void Update(float /*unscaledSeconds*/) {}  // once per frame: deliver pending answers
};
