// UrlService: opens a web address in the device's browser (store page, privacy policy).
//
// Only http and https addresses are opened; anything else (a file address, an option-like
// text, control characters) is refused with a log line, so an address from a setting or a
// remote document can never start something else on the device.
#pragma once

#include <string>
#include <string_view>

class UrlService {
public:
  virtual ~UrlService() = default;
  virtual bool OpenURL(const std::string& url) = 0;  // false when refused or it could not be opened
};

bool IsWebAddress(std::string_view url);  // "http://" or "https://", a host, no spaces or controls
