/*
 * Records an address only after IsWebAddress accepts it; a refused one returns false and never
 * reaches Opened().
 */
#include "platform/services/HeadlessUrlService.h"

#include "platform/core/Log.h"

bool HeadlessUrlService::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("URL", "refused to open '" + url + "': not an http or https address");
    return false;
  }
  Log::Info("URL", "would open " + url);
  _opened.push_back(url);
  return true;
}
