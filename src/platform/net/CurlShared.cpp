/*
 * Carries the libcurl steps that its clients share. InitOnce has to run before a client makes its
 * handles; each easy handle then passes through SetCommonOptions before joining a multi handle,
 * which Perform moves forward. The private pointer ties the last two together: SetCommonOptions
 * stores it, and Perform reads it back to tell the caller whose transfer ended.
 */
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

// Rounds to the nearest millisecond, then lifts zero and negative results to 1: 2.5 gives 2500,
// 0.0004 rounds to 0 and becomes 1.
long Milliseconds(float seconds) { return std::max(1L, long(std::lround(double(seconds) * 1000.0))); }

void SetCommonOptions(void* e, void* transfer, char* errorBuffer, float connectTimeoutSeconds,
                      float timeoutSeconds, const std::string& caBundlePath) {
  CURL* easy = static_cast<CURL*>(e);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
  // libcurl keeps this pointer and does not copy the text, so the buffer must outlive its use by
  // the handle.
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
  // Without it, a time-out or a Cancel during a slow name lookup joins the resolver thread,
  // stalling the frame until the lookup ends; with it the thread is let go and frees itself.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(connectTimeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caBundlePath.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caBundlePath.c_str());
}

void Perform(void* multi, const std::function<void(void* transfer, int code)>& finished) {
  CURLM* m = static_cast<CURLM*>(multi);
  int running = 0;
  curl_multi_perform(m, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(m, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    char* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    // The result is read before the callback starts, because removing the easy handle there
    // invalidates the message.
    finished(transfer, int(message->data.result));
  }
}
}  // namespace CurlShared
