// WebUrlService: opens web addresses in a new browser tab (no opener, no referrer), after the
// same check as every platform: only http and https addresses.
#pragma once

#include "platform/services/UrlService.h"

class WebUrlService : public UrlService {
public:
  bool OpenURL(const std::string& url) override;  // false when refused or the browser blocked the tab
};
