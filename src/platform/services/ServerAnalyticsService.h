// ServerAnalyticsService: analytics sent to the game's own collector (POST of a JSON batch to
// its /events address), kept in the preference store until the collector took them.
//
// - LogEvent writes the event to the store before it returns (key kQueueKey, one JSON text:
//   install id, next sequence number, the undelivered events), so a kill at any moment loses
//   nothing logged. The queue keeps at most maxStored events; past that the oldest go first
//   (with a log line).
// - Update polls the HTTP client and sends the oldest events, up to batchSize at a time, one
//   request at a time. Events leave the store only after the collector's 2xx answer. Each
//   event carries its install id and sequence number, so a batch sent again after a lost
//   answer is stored once by the collector.
// - A failure (no connection, a time-out, a 5xx, 429) waits firstRetrySeconds, doubling up to
//   maxRetrySeconds, before the next try. A 400, 413 or 415 means the collector will never
//   take that batch: it is dropped with a log line rather than block the queue for ever.
// - CheckDependencies answers Available once the collector answered 2xx (an empty batch is
//   sent as the probe when nothing waits); until then it waits, retrying as above.
// - Event names are letters, digits, "_", "-" and ".", up to 100 bytes (what the collector takes);
//   another name is logged and dropped.
// Clocks are injected: monotonic seconds for the retry waits, Unix milliseconds for the
// events' times. Frame thread only, like the store and the HTTP client.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/services/AnalyticsService.h"

class ServerAnalyticsService : public AnalyticsService {
public:
  static inline const std::string kQueueKey = "analytics_queue";

  struct Settings {
    std::string eventsUrl;           // the collector's whole address, ".../events"
    size_t maxStored = 1000;         // undelivered events kept at most
    size_t batchSize = 100;          // events per request at most
    double firstRetrySeconds = 2;
    double maxRetrySeconds = 60;
  };
  using MonotonicClock = std::function<double()>;  // seconds
  using WallClock = std::function<int64_t()>;      // Unix milliseconds

  ServerAnalyticsService(std::unique_ptr<HttpClient> http, Settings settings, MonotonicClock now, WallClock wallMs);
  ~ServerAnalyticsService() override;  // cancels the request in flight; the events stay stored

  void CheckDependencies(std::function<void(AnalyticsStatus)> done) override;
  void LogEvent(const std::string& name) override;
  void Update(float unscaledSeconds) override;
  void SetConsent(bool granted) override { _consent = granted; }  // nothing leaves the device before it

  size_t StoredCount() const { return _events.size(); }  // logged, not yet taken
  bool ServerAnswered() const { return _answered; }
  double RetryDelaySeconds() const { return _retryDelay; }  // the wait after the last failure; 0 after a success

private:
  struct Event {
    int64_t seq;
    std::string name;
    int64_t atMs;
  };
  void Load();
  void Save();
  void SendNext();
  void OnAnswer(const HttpResponse& response, int64_t lastSeq);
  void DropUpTo(int64_t lastSeq);

  std::unique_ptr<HttpClient> _http;
  Settings _settings;
  MonotonicClock _now;
  WallClock _wallMs;

  std::string _install;
  int64_t _nextSeq = 1;
  std::vector<Event> _events;  // oldest first, by seq

  HttpRequestId _inFlight = 0;
  double _nextAttemptAt = 0;
  double _retryDelay = 0;
  bool _answered = false;
  bool _consent = false;
  std::vector<std::function<void(AnalyticsStatus)>> _waiting;
};
