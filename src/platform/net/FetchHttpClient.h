// FetchHttpClient: the browser's HttpClient, on emscripten's fetch (the page's XMLHttpRequest).
//
// The browser runs the transfer and calls back between frames; the answer is kept and handed
// to its callback in the next Poll(), so callbacks run inside Poll as HttpClient promises.
// Differences from the desktop client that the browser imposes:
// - only the total time-out exists (the browser has no separate connect time-out);
// - another origin answers only with CORS headers; a refused or blocked request reaches the
//   callback as HttpFailure::Connect (the page cannot tell the two apart);
// - redirects and TLS verification are the browser's.
// Frame thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/HttpClient.h"

struct emscripten_fetch_t;

class FetchHttpClient final : public HttpClient {
public:
  struct Settings {
    size_t maxBodyBytes = 8 * 1024 * 1024;  // a longer answer fails (HttpFailure::Other)
  };

  FetchHttpClient();
  explicit FetchHttpClient(Settings settings);
  ~FetchHttpClient() override;  // cancels every pending request; no callback runs
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  HttpRequestId Send(HttpRequest request, HttpCallback done) override;
  void Cancel(HttpRequestId id) override;
  void Poll() override;
  int PendingCount() const override;

private:
  struct Transfer;
  static void OnDone(emscripten_fetch_t* fetch);  // success and failure alike

  Settings _settings;
  HttpRequestId _lastId = 0;
  std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> _transfers;
  std::vector<HttpRequestId> _finished;    // answered, callback not run yet; in order of answer
  std::vector<HttpRequestId> _delivering;  // Poll's working copy, kept to reuse its memory
};
