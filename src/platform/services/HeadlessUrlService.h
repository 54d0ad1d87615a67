// HeadlessUrlService: headless runs and tests open nothing; an address that would be opened
// is logged (Info, "URL") and kept in Opened(). Addresses are checked as on the desktop.
#pragma once

#include <string>
#include <vector>

#include "platform/services/UrlService.h"

class HeadlessUrlService : public UrlService {
public:
  bool OpenURL(const std::string& url) override;
  const std::vector<std::string>& Opened() const { return _opened; }

private:
  std::vector<std::string> _opened;
};
