#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/net/CurlShared.h"
#include "platform/net/Url.h"

namespace {
constexpr const char* kTag = "NET";

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

HttpFailure FailureOf(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return HttpFailure::Timeout;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return HttpFailure::Connect;
    default: return HttpFailure::Other;
  }
}
}  // namespace

struct CurlHttpClient::Transfer {
  HttpRequestId id = 0;
  HttpCallback done;
  CURL* easy = nullptr;         // none when the request failed before it started
  HttpResponse response;        // filled when finished (or at once for a failed start)
  std::string body;
  std::string postFields;       // kept alive for libcurl for the whole transfer
  curl_slist* headers = nullptr;  // likewise; freed with the handle
  size_t maxBodyBytes = 0;
  bool bodyTooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
      transfer->bodyTooLarge = true;
      return 0;  // makes libcurl stop with CURLE_WRITE_ERROR
    }
    transfer->body.append(data, bytes);
    return bytes;
  }

  void Finish(CURLcode code) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK) {
      response = HttpResponse::Answer(int(status), std::move(body));
      return;
    }
    std::string error = bodyTooLarge    ? "answer longer than " + std::to_string(maxBodyBytes) + " bytes"
                        : errorBuffer[0] ? errorBuffer
                                         : curl_easy_strerror(code);
    response = HttpResponse::Failed(bodyTooLarge ? HttpFailure::Other : FailureOf(code), std::move(error));
    response.status = int(status);
  }
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Settings{}) {}

CurlHttpClient::CurlHttpClient(Settings settings) : _settings(std::move(settings)) {
  CurlShared::InitOnce();
  _multi = curl_multi_init();
  if (!_multi) Log::Error(kTag, "curl_multi_init failed: every request will fail");
}

CurlHttpClient::~CurlHttpClient() {
  for (auto& [id, transfer] : _transfers) Remove(*transfer);
  _transfers.clear();
  if (_multi) curl_multi_cleanup(Multi(_multi));
}

void CurlHttpClient::Remove(Transfer& transfer) {
  if (!transfer.easy) return;
  if (_multi) curl_multi_remove_handle(Multi(_multi), transfer.easy);
  curl_easy_cleanup(transfer.easy);
  transfer.easy = nullptr;
  curl_slist_free_all(transfer.headers);
  transfer.headers = nullptr;
}

HttpRequestId CurlHttpClient::Send(HttpRequest request, HttpCallback done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = ++_lastId;
  transfer->done = std::move(done);
  transfer->maxBodyBytes = _settings.maxBodyBytes;
  Transfer& t = *transfer;
  _transfers.emplace(t.id, std::move(transfer));

  // A request that cannot start still answers, in the next Poll like any other.
  auto failNow = [&](const std::string& why) {
    Log::Warning(kTag, why + ": " + request.url);
    Remove(t);
    t.response = HttpResponse::Failed(HttpFailure::Other, why);
    _finished.push_back(t.id);
    return t.id;
  };
  if (!_multi || !(t.easy = curl_easy_init())) return failNow("cannot start a transfer");

  CURL* easy = t.easy;
  CurlShared::SetCommonOptions(easy, &t, t.errorBuffer, request.connectTimeoutSeconds, request.timeoutSeconds,
                               _settings.caBundlePath);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, _settings.userAgent.c_str());
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // every encoding this libcurl decodes
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // What began over TLS stays over TLS: a redirect to http would send the request, and take
  // the answer, in the clear.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, Url::IsHttps(request.url) ? "https" : "http,https");
  if (curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()) != CURLE_OK) return failNow("bad address");
  if (request.method == HttpMethod::PostForm) {
    // libcurl sends POSTFIELDS as application/x-www-form-urlencoded.
    t.postFields = Url::EncodeForm(request.fields);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.postFields.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.postFields.c_str());
  } else if (request.method == HttpMethod::PostJson) {
    t.postFields = std::move(request.body);
    t.headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.postFields.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.postFields.c_str());
  }
  if (curl_multi_add_handle(Multi(_multi), easy) != CURLM_OK) return failNow("cannot queue the transfer");
  return t.id;
}

void CurlHttpClient::Cancel(HttpRequestId id) {
  const auto it = _transfers.find(id);
  if (it == _transfers.end()) return;
  Remove(*it->second);
  _transfers.erase(it);
}

void CurlHttpClient::Poll() {
  if (_multi) {
    CurlShared::Perform(_multi, [this](void* t, int code) {
      auto* transfer = static_cast<Transfer*>(t);
      transfer->Finish(CURLcode(code));
      Remove(*transfer);
      _finished.push_back(transfer->id);
    });
  }

  // Each transfer leaves the table before its callback runs, and what callbacks send lands in
  // _finished, not in the list being walked: a callback may Send and Cancel freely.
  _delivering.swap(_finished);
  for (const HttpRequestId id : _delivering) {
    const auto it = _transfers.find(id);
    if (it == _transfers.end()) continue;  // cancelled by an earlier callback
    const std::unique_ptr<Transfer> transfer = std::move(it->second);
    _transfers.erase(it);
    if (transfer->done) transfer->done(transfer->response);
  }
  _delivering.clear();
}

int CurlHttpClient::PendingCount() const { return int(_transfers.size()); }
