#include "platform/net/CurlShared.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/core/Log.h"

namespace CurlShared {
void InitOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::Error("NET", "curl_global_init failed");
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (!(info->features & CURL_VERSION_ASYNCHDNS))
      Log::Warning("NET", "this libcurl resolves host names synchronously: a lookup can stall a frame");
  });
}

long Milliseconds(float seconds) { return std::max(1L, long(std::lround(double(seconds) * 1000.0))); }

void Perform(void* multi, const std::function<void(void* transfer, int code)>& finished) {
  CURLM* m = static_cast<CURLM*>(multi);
  int running = 0;
  curl_multi_perform(m, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(m, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    char* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    finished(transfer, int(message->data.result));
  }
}
}  // namespace CurlShared
