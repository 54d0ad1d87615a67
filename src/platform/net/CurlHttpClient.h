// CurlHttpClient: the desktop HttpClient, on libcurl's multi interface.
//
// Poll() runs curl_multi_perform, which only does what the sockets allow right now, then
// curl_multi_info_read for finished transfers; it never waits (no curl_multi_wait/poll), so a
// frame never stalls on the network. Names are resolved on libcurl's resolver thread (a
// warning is logged at start-up when this libcurl resolves synchronously). TLS peers and host
// names are always verified. Redirects are followed (at most 5, http and https only).
// Frame thread only: create, Send, Cancel, Poll and destroy on the same thread.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/HttpClient.h"

class CurlHttpClient final : public HttpClient {
public:
  struct Settings {
    std::string userAgent = "Vantrel";
    std::string caBundlePath;               // empty: libcurl's built-in certificate store
    size_t maxBodyBytes = 8 * 1024 * 1024;  // a longer answer fails (HttpFailure::Other)
  };

  CurlHttpClient();
  explicit CurlHttpClient(Settings settings);
  ~CurlHttpClient() override;  // cancels every pending request; no callback runs
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  HttpRequestId Send(HttpRequest request, HttpCallback done) override;
  void Cancel(HttpRequestId id) override;
  void Poll() override;
  int PendingCount() const override;

private:
  struct Transfer;

  void Remove(Transfer& transfer);  // takes its handle out of the multi handle and frees it

  Settings _settings;
  void* _multi = nullptr;  // CURLM*, kept out of this header so game code needs no curl.h
  HttpRequestId _lastId = 0;
  std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> _transfers;
  std::vector<HttpRequestId> _finished;    // done, callback not run yet; in order of finishing
  std::vector<HttpRequestId> _delivering;  // Poll's working copy, kept to reuse its memory
};
