// HttpClient: HTTP GET, form POST and JSON POST, answered on the frame thread.
//
// - Send never blocks and never calls back: every answer, a failure included (refused, timed
//   out, a bad address), reaches its callback inside a later Poll(), on the thread that calls
//   Poll (the frame thread). Call Poll once per frame; it never waits on the network.
// - Each request's callback runs exactly once, unless the request is cancelled first (Cancel,
//   or destroying the client): a cancelled request's callback never runs.
// - Success is a 2xx status. Any other status is reported with its code and body and counts as
//   a failure (HttpFailure::Status), so a server's error page is never taken for a document.
// - Addresses are whole URLs built by the caller from its settings (see Url.h): no host is
//   known to this layer.
// Implementations: CurlHttpClient (desktop), FakeHttpClient (scripted answers for tests).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

enum class HttpMethod { Get, PostForm, PostJson };

enum class HttpFailure {
  None,     // a 2xx answer
  Status,   // an answer with another status: `status` and `body` hold it
  Connect,  // no connection: refused, unreachable, the name not found
  Timeout,  // the connect or total time-out passed
  Other,    // TLS verification, a malformed answer, an answer too large, a bad address, ...
};

using HttpFormFields = std::vector<std::pair<std::string, std::string>>;  // name, value; in order

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  HttpFormFields fields;                // PostForm: sent URL-encoded as the body
  std::string body;                     // PostJson: sent as it is, as application/json
  float connectTimeoutSeconds = 10.0f;  // until the connection (and TLS) is up
  float timeoutSeconds = 30.0f;         // the whole request, connecting included
};

struct HttpResponse {
  int status = 0;     // the HTTP status code; 0 when no answer came
  std::string body;   // the answer's body, also for a non-2xx status
  std::string error;  // empty on success; a short reason for the log otherwise
  HttpFailure failure = HttpFailure::None;

  bool Succeeded() const { return failure == HttpFailure::None; }
  static HttpResponse Answer(int status, std::string body);  // a failure unless 2xx
  static HttpResponse Failed(HttpFailure failure, std::string error);
};

using HttpCallback = std::function<void(const HttpResponse& response)>;
using HttpRequestId = uint64_t;  // 0 is none

class HttpClient {
public:
  virtual ~HttpClient() = default;  // cancels every pending request

  virtual HttpRequestId Send(HttpRequest request, HttpCallback done) = 0;
  virtual void Cancel(HttpRequestId id) = 0;  // unknown or finished ids are ignored
  virtual void Poll() = 0;                    // advances transfers and runs finished callbacks
  virtual int PendingCount() const = 0;       // requests whose callback has yet to run

  HttpRequestId Get(std::string url, HttpCallback done);
  HttpRequestId PostForm(std::string url, HttpFormFields fields, HttpCallback done);
  HttpRequestId PostJson(std::string url, std::string json, HttpCallback done);
};
