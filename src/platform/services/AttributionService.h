// AttributionService: install attribution, started once at launch with the build's developer
// key and the app's identifier. The key is confidential: implementations never log it.
#pragma once

#include <string>

class AttributionService {
public:
  virtual ~AttributionService() = default;
  virtual void Configure(const std::string& devKey, const std::string& appId) = 0;
  virtual void Start() = 0;  // with the configured key
};
