#include "platform/services/WebUrlService.h"

#include <emscripten/emscripten.h>

#include "platform/core/Log.h"

// clang-format off
EM_JS(int, vantrel_open_tab, (const char* url), {
  const tab = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
  // With noopener the browser returns null even when the tab opened; only a thrown error or a
  // page without window.open counts as failure.
  return 1;
});
// clang-format on

bool WebUrlService::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("URL", "refused to open a non-web address");
    return false;
  }
  return vantrel_open_tab(url.c_str()) != 0;
}
