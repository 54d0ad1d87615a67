/*
 * Runs requests through emscripten's fetch and holds each result until the frame asks for it. Send
 * stores a Transfer under its id and starts the fetch; OnDone turns the outcome into a response
 * and queues the id; Poll takes queued transfers out of the map and runs their callbacks. An id
 * may outlive its Transfer in the queue, so the map decides whether a request still exists.
 */
#include "platform/net/FetchHttpClient.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "platform/net/Url.h"

// Lives on the heap behind a unique_ptr because the fetch holds its raw address as userData; the
// address stays the same when the map rehashes.
struct FetchHttpClient::Transfer {
  FetchHttpClient* owner = nullptr;
  HttpRequestId id = 0;
  HttpCallback done;
  std::string body;  // the request's body; the browser reads it while the transfer runs
  emscripten_fetch_t* fetch = nullptr;  // open until answered or cancelled
  double startedMs = 0;
  double timeoutMs = 0;
  HttpResponse response;
};

FetchHttpClient::FetchHttpClient() = default;
FetchHttpClient::FetchHttpClient(Settings settings) : _settings(settings) {}

FetchHttpClient::~FetchHttpClient() {
  for (auto& [id, transfer] : _transfers)
    if (transfer->fetch) emscripten_fetch_close(transfer->fetch);  // aborts it; no callback follows
}

HttpRequestId FetchHttpClient::Send(HttpRequest request, HttpCallback done) {
  const HttpRequestId id = ++_lastId;
  auto transfer = std::make_unique<Transfer>();
  transfer->owner = this;
  transfer->id = id;
  transfer->done = std::move(done);
  Transfer& t = *transfer;
  _transfers.emplace(id, std::move(transfer));

  // Only absolute addresses go on to the browser. A rejected one is queued like an answered
  // transfer, so its callback still waits for Poll.
  if (request.url.rfind("http://", 0) != 0 && request.url.rfind("https://", 0) != 0) {
    t.response = HttpResponse::Failed(HttpFailure::Other, "not an http(s) address: " + request.url);
    _finished.push_back(id);
    return id;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, request.method == HttpMethod::Get ? "GET" : "POST");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // Negative values become 0, which means no time-out; 2.5 seconds becomes 2500. The cast drops
  // fractions, so anything under a millisecond also ends up as 0.
  attr.timeoutMSecs = static_cast<unsigned long>(std::max(0.0f, request.timeoutSeconds) * 1000.0f);
  attr.onsuccess = &FetchHttpClient::OnDone;
  attr.onerror = &FetchHttpClient::OnDone;
  attr.userData = &t;
  static const char* const kFormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
  if (request.method == HttpMethod::PostForm) {
    t.body = Url::EncodeForm(request.fields);
    attr.requestHeaders = kFormHeaders;
    attr.requestData = t.body.data();
    attr.requestDataSize = t.body.size();
  }
  t.startedMs = emscripten_get_now();
  t.timeoutMs = attr.timeoutMSecs;
  t.fetch = emscripten_fetch(&attr, request.url.c_str());
  return id;
}

void FetchHttpClient::OnDone(emscripten_fetch_t* fetch) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  const int status = fetch->status;
  if (status != 0) {
    if (fetch->numBytes > t->owner->_settings.maxBodyBytes)
      t->response = HttpResponse::Failed(HttpFailure::Other, "answer larger than the limit");
    else
      t->response = HttpResponse::Answer(status, std::string(fetch->data, size_t(fetch->numBytes)));
  } else if (t->timeoutMs > 0 && emscripten_get_now() - t->startedMs >= t->timeoutMs) {
    // Status 0 carries no reason, so elapsed time picks one: with a limit of 30000 ms, a failure
    // after 30010 ms is a time-out, one after 200 ms a connection failure.
    t->response = HttpResponse::Failed(HttpFailure::Timeout, "timed out");
  } else {
    t->response = HttpResponse::Failed(HttpFailure::Connect, "no answer (refused, unreachable or blocked)");
  }
  // Closing frees the fetch and its data, so the body had to be copied into the response first.
  // Clearing the pointer keeps Cancel and the destructor from closing it twice.
  emscripten_fetch_close(fetch);
  t->fetch = nullptr;
  t->owner->_finished.push_back(t->id);
}

void FetchHttpClient::Cancel(HttpRequestId id) {
  auto it = _transfers.find(id);
  if (it == _transfers.end()) return;
  if (it->second->fetch) emscripten_fetch_close(it->second->fetch);
  _transfers.erase(it);  // a finished id left in _finished is skipped by Poll
}

void FetchHttpClient::Poll() {
  // Ids queued while callbacks run, such as a rejected address sent from one, land in the other
  // vector and wait for the next Poll, leaving this loop's iterators valid.
  _delivering.swap(_finished);
  _finished.clear();
  for (HttpRequestId id : _delivering) {
    auto it = _transfers.find(id);
    if (it == _transfers.end()) continue;  // cancelled after it was answered
    // Taken out of the map first, so the callback may Send or Cancel freely while its own response
    // stays alive here.
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    _transfers.erase(it);
    if (transfer->done) transfer->done(transfer->response);
  }
  _delivering.clear();
}

int FetchHttpClient::PendingCount() const { return int(_transfers.size()); }
