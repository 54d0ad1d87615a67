// FakeHttpClient: an HttpClient with scripted answers, for game tests. No network.
//
// - Answers are queued per URL (the whole URL, query included) and used first in, first out.
// - A request whose URL has an answer queued gets it in the next Poll(); one without waits
//   until an answer for its URL is queued (or TimeOutWaiting is called), then gets it in the
//   Poll after that. So, like the real client, no callback ever runs inside Send.
// - Every request sent is kept in Sent(), in order, for tests to inspect.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

class FakeHttpClient final : public HttpClient {
public:
  struct SentRequest {
    HttpRequestId id;
    HttpRequest request;
  };

  void QueueAnswer(const std::string& url, HttpResponse answer);
  void QueueAnswer(const std::string& url, int status, std::string body);  // a failure unless 2xx
  void TimeOutWaiting();  // every request without an answer times out in the next Poll

  const std::vector<SentRequest>& Sent() const { return _sent; }
  const SentRequest* LastSent() const { return _sent.empty() ? nullptr : &_sent.back(); }

  HttpRequestId Send(HttpRequest request, HttpCallback done) override;
  void Cancel(HttpRequestId id) override;
  void Poll() override;
  int PendingCount() const override { return int(_pending.size()); }

private:
  struct Pending {
    HttpRequestId id;
    std::string url;
    HttpCallback done;
    HttpResponse response;  // set when Poll picks its answer
  };

  std::vector<SentRequest> _sent;
  std::vector<Pending> _pending;  // in the order sent
  std::map<std::string, std::deque<HttpResponse>> _answers;
  HttpRequestId _lastId = 0;
  bool _timeOutWaiting = false;
};
