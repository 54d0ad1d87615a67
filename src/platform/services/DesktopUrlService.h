// DesktopUrlService: opens web addresses with the desktop's default browser (xdg-open),
// started without a shell and detached, so the frame never waits for it.
#pragma once

#include "platform/services/UrlService.h"

class DesktopUrlService : public UrlService {
public:
  bool OpenURL(const std::string& url) override;
};
