// LocalAttributionService: desktop and headless have no attribution; Start logs a line (Info,
// "ATTRIBUTION", without the key) and the state is kept for tests.
#pragma once

#include <string>

#include "platform/services/AttributionService.h"

class LocalAttributionService : public AttributionService {
public:
  void Configure(const std::string& devKey, const std::string& appId) override;
  void Start() override;

  bool started() const { return _started; }
  const std::string& devKey() const { return _devKey; }
  const std::string& appId() const { return _appId; }

private:
  std::string _devKey;
  std::string _appId;
  bool _started = false;
};
