#include "platform/services/WebUrlService.h"

#include <emscripten/emscripten.h>

#include "platform/core/Log.h"

// clang-format off
// With noopener the browser answers null even when the tab opened, so only an error counts.
EM_JS(int, vantrel_open_tab, (const char* url), {
  try {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;
  } catch (e) {
    console.error("URL: " + e);
    return 0;
  }
});
// clang-format on

bool WebUrlService::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("URL", "refused to open a non-web address");
    return false;
  }
  return vantrel_open_tab(url.c_str()) != 0;
}
