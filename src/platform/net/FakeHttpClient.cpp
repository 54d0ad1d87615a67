/*
 * Plays scripted answers to requests in two passes of Poll. The first pass gives waiting requests
 * their responses and notes their ids; the second takes each one out of the pending list and runs
 * its callback. Send only records, so the sent history keeps requests that were later answered or
 * cancelled.
 */
#include "platform/net/FakeHttpClient.h"

#include <algorithm>

void FakeHttpClient::QueueAnswer(const std::string& url, HttpResponse answer) {
  _answers[url].push_back(std::move(answer));
}

void FakeHttpClient::QueueAnswer(const std::string& url, int status, std::string body) {
  QueueAnswer(url, HttpResponse::Answer(status, std::move(body)));
}

void FakeHttpClient::TimeOutWaiting() { _timeOutWaiting = true; }

HttpRequestId FakeHttpClient::Send(HttpRequest request, HttpCallback done) {
  const HttpRequestId id = ++_lastId;
  // The URL is copied here before the next line moves the whole request into the history.
  _pending.push_back({id, request.url, std::move(done), {}});
  _sent.push_back({id, std::move(request)});
  return id;
}

void FakeHttpClient::Cancel(HttpRequestId id) {
  std::erase_if(_pending, [id](const Pending& pending) { return pending.id == id; });
}

void FakeHttpClient::Poll() {
  // Answer the requests waiting now; what their callbacks send waits for the next Poll.
  std::vector<HttpRequestId> ready;
  for (Pending& pending : _pending) {
    auto answers = _answers.find(pending.url);
    // A used-up queue stays in the map, hence the empty check. With one answer queued for two
    // requests to the same URL, the earlier request takes it and the later one waits.
    if (answers != _answers.end() && !answers->second.empty()) {
      pending.response = std::move(answers->second.front());
      answers->second.pop_front();
    } else if (_timeOutWaiting) {
      pending.response = HttpResponse::Failed(HttpFailure::Timeout, "timed out (scripted)");
    } else {
      continue;
    }
    ready.push_back(pending.id);
  }
  // Cleared before callbacks run, so a TimeOutWaiting call made inside one still holds for the
  // next Poll.
  _timeOutWaiting = false;

  for (const HttpRequestId id : ready) {
    // Looked up afresh by id, since a callback's Send or Cancel can shift or reallocate the
    // pending list.
    const auto it = std::find_if(_pending.begin(), _pending.end(), [id](const Pending& p) { return p.id == id; });
    if (it == _pending.end()) continue;  // cancelled by an earlier callback
    Pending pending = std::move(*it);
    _pending.erase(it);
    if (pending.done) pending.done(pending.response);
  }
}
