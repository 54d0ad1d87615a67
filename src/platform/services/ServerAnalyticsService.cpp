/*
 * Keeps a queue of events in memory and writes it to the preference store after each change.
 * Update drives delivery: it polls the client, answers waiting checks, then starts a request if
 * consent, the retry time and the single request slot allow. OnAnswer ends each request by
 * dropping events up to a sequence number or by setting the next attempt time. Numbers rise
 * strictly through the queue, and both loading and dropping depend on that.
 */
#include "platform/services/ServerAnalyticsService.h"

#include <algorithm>
#include <random>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
constexpr const char* kTag = "ANALYTICS";
constexpr size_t kMaxNameBytes = 100;

// Applied to new and stored events alike; the plain ASCII ranges do not depend on the locale.
bool ValidName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameBytes) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-' || c == '.';
  });
}

// 128 random bits as hex: not from the game's seeded generator, whose draws shape matches.
std::string NewInstallId() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  // Four draws of eight hex digits give 32 characters, lowest digit first: a draw of 0x1A adds
  // "a1000000".
  for (int i = 0; i < 4; ++i) {
    uint32_t bits = device();
    for (int k = 0; k < 8; ++k, bits >>= 4) id += kHex[bits & 0xF];
  }
  return id;
}

// Only these statuses give a batch up; any other failure, a 404 for example, is retried.
bool Refused(int status) { return status == 400 || status == 413 || status == 415; }
}  // namespace

ServerAnalyticsService::ServerAnalyticsService(std::unique_ptr<HttpClient> http, Settings settings, MonotonicClock now,
                                               WallClock wallMs)
    : _http(std::move(http)), _settings(std::move(settings)), _now(std::move(now)), _wallMs(std::move(wallMs)) {
  // A batch size of 0 would send empty batches for ever and never drain the queue; a limit of 0
  // would drop each event as it is logged.
  _settings.batchSize = std::max<size_t>(1, _settings.batchSize);
  _settings.maxStored = std::max<size_t>(1, _settings.maxStored);
  Load();
}

ServerAnalyticsService::~ServerAnalyticsService() {
  // The request's callback holds `this`, so it must not outlive the object.
  if (_inFlight && _http) _http->Cancel(_inFlight);
}

void ServerAnalyticsService::Load() {
  const std::string text = PlayerPrefs::GetString(kQueueKey, "");
  const std::optional<Json> doc = text.empty() ? std::nullopt : ParseJson(text);
  if (!text.empty() && (!doc || !doc->is_object()))
    Log::Warning(kTag, "stored queue is damaged: starting a new one");
  if (doc && doc->is_object()) {
    // Each field is checked on its own, so a damaged one keeps its default and the others still
    // load.
    if (auto it = doc->find("install"); it != doc->end() && it->is_string()) _install = it->get<std::string>();
    if (auto it = doc->find("next"); it != doc->end() && it->is_number_integer()) _nextSeq = std::max<int64_t>(1, it->get<int64_t>());
    if (auto it = doc->find("events"); it != doc->end() && it->is_array()) {
      for (const Json& e : *it) {
        // [seq, name, at]; a damaged entry is skipped, the rest kept
        if (!e.is_array() || e.size() != 3 || !e[0].is_number_integer() || !e[1].is_string() ||
            !e[2].is_number_integer()) {
          Log::Warning(kTag, "a stored event is damaged: skipped");
          continue;
        }
        Event event{e[0].get<int64_t>(), e[1].get<std::string>(), e[2].get<int64_t>()};
        // Numbers must rise: after 7, a stored 7 or 5 is skipped.
        if (event.seq < 1 || !ValidName(event.name) || (!_events.empty() && event.seq <= _events.back().seq)) {
          Log::Warning(kTag, "a stored event is damaged: skipped");
          continue;
        }
        // Covers a stored "next" that is missing or too low: a last event numbered 7 makes the
        // next at least 8, so no number is used twice under one install id.
        _nextSeq = std::max(_nextSeq, event.seq + 1);
        _events.push_back(std::move(event));
      }
    }
  }
  // A missing or short id is replaced and saved at once, so the next run finds the same one.
  if (_install.size() < 8) {
    _install = NewInstallId();
    Save();
  }
}

// Writes the whole queue each time, every event as the [seq, name, at] triple that Load expects.
void ServerAnalyticsService::Save() {
  Json events = Json::array();
  for (const Event& e : _events) events.push_back(Json::array({e.seq, e.name, e.atMs}));
  PlayerPrefs::SetString(kQueueKey, WriteJson(Json{{"install", _install}, {"next", _nextSeq}, {"events", events}}));
}

void ServerAnalyticsService::CheckDependencies(std::function<void(AnalyticsStatus)> done) {
  if (done) _waiting.push_back(std::move(done));
}

void ServerAnalyticsService::LogEvent(const std::string& name) {
  if (!ValidName(name)) {
    Log::Warning(kTag, "event name \"" + name + "\" is not letters, digits, _, - and . (up to 100): dropped");
    return;
  }
  // Consent is not asked here: events logged before it are stored and go out once it is granted.
  _events.push_back({_nextSeq++, name, _wallMs()});
  if (_events.size() > _settings.maxStored) {
    // Usually 1, but more when the loaded queue was already over the limit, since Load does not
    // trim.
    const size_t over = _events.size() - _settings.maxStored;
    _events.erase(_events.begin(), _events.begin() + std::ptrdiff_t(over));
    Log::Warning(kTag, "more than " + std::to_string(_settings.maxStored) + " events undelivered: the oldest dropped");
  }
  Save();
}

void ServerAnalyticsService::Update(float) {
  // Polled first, so an answer delivered here can release the waiting checks and the next batch in
  // the same frame.
  if (_http) _http->Poll();
  if (_answered && !_waiting.empty()) {
    std::vector<std::function<void(AnalyticsStatus)>> answering;
    answering.swap(_waiting);  // a check asked from an answer waits for the next frame
    for (auto& done : answering) done(AnalyticsStatus::Available);
  }
  if (!_consent || _inFlight || !_http || _settings.eventsUrl.empty() || _now() < _nextAttemptAt) return;
  if (!_events.empty() || (!_answered && !_waiting.empty())) SendNext();
}

void ServerAnalyticsService::SendNext() {
  const size_t count = std::min(_events.size(), _settings.batchSize);
  Json events = Json::array();
  for (size_t i = 0; i < count; ++i)
    events.push_back({{"seq", _events[i].seq}, {"name", _events[i].name}, {"at", _events[i].atMs}});
  // Captured by number because the queue can grow or lose its front before the answer comes. 0
  // marks an empty probe, as real numbers start at 1.
  const int64_t lastSeq = count ? _events[count - 1].seq : 0;
  HttpRequest request;
  request.method = HttpMethod::PostJson;
  request.url = _settings.eventsUrl;
  request.body = WriteJson(Json{{"install", _install}, {"events", events}});
  request.connectTimeoutSeconds = 5;
  request.timeoutSeconds = 15;
  _inFlight = _http->Send(std::move(request), [this, lastSeq](const HttpResponse& response) {
    _inFlight = 0;
    OnAnswer(response, lastSeq);
  });
}

void ServerAnalyticsService::OnAnswer(const HttpResponse& response, int64_t lastSeq) {
  if (response.Succeeded()) {
    _answered = true;
    _retryDelay = 0;
    _nextAttemptAt = 0;
    DropUpTo(lastSeq);
    return;
  }
  // A refused probe has nothing to drop, so lastSeq 0 falls through to the retry wait. A refused
  // batch sets no wait, and the next one can go on the following Update.
  if (response.failure == HttpFailure::Status && Refused(response.status) && lastSeq > 0) {
    Log::Warning(kTag, "the collector refused a batch (" + response.error + "): its events are dropped");
    DropUpTo(lastSeq);
    return;
  }
  // With the default settings the waits run 2, 4, 8, 16, 32, 60, 60 seconds.
  _retryDelay = _retryDelay <= 0 ? _settings.firstRetrySeconds : std::min(_retryDelay * 2, _settings.maxRetrySeconds);
  _nextAttemptAt = _now() + _retryDelay;
  Log::Info(kTag, "events not delivered (" + response.error + "): " + std::to_string(_events.size()) +
                      " kept, next try in " + std::to_string(int(_retryDelay)) + " s");
}

// With events 4 to 9 queued and lastSeq 6, the search stops at 7 and 4, 5 and 6 go. If nothing is
// that old, or lastSeq is 0, the store is not rewritten.
void ServerAnalyticsService::DropUpTo(int64_t lastSeq) {
  // Events logged while the batch was on its way have higher numbers and stay; so do events
  // the queue's bound already dropped (they are simply gone).
  const auto delivered = std::find_if(_events.begin(), _events.end(), [lastSeq](const Event& e) { return e.seq > lastSeq; });
  if (delivered == _events.begin()) return;
  _events.erase(_events.begin(), delivered);
  Save();
}
