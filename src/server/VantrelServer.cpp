/*
 * Answers HTTP requests by turning them into calls on the store, the settings document and the
 * name limiter. Bind creates those three, registers the handlers through Routes and then takes the
 * port; Serve and ServeInBackground do nothing unless that worked. A request first meets the
 * pre-routing check against kRoutes, and only a known path with a listed method reaches its
 * handler. Handlers run on pool threads and share the members Bind has set, so those must not be
 * replaced while serving.
 */
#include "server/VantrelServer.h"

#include <httplib.h>

#include <chrono>
#include <vector>
#include <string_view>

#include "platform/core/Json.h"
#include "server/NameRules.h"
#include "server/ServerLog.h"

namespace {
constexpr const char* kText = "text/plain; charset=utf-8";
constexpr const char* kJson = "application/json";

// A path is compared whole and a method by its exact name. A handler added in Routes() needs its
// entry in kRoutes too, or the pre-routing check answers 404 before the handler is reached.
struct Route {
  std::string_view path;
  std::vector<std::string_view> methods;
};
// HEAD is answered like GET by the HTTP library.
const Route kRoutes[] = {
    {"/VantrelConfig.txt", {"GET", "HEAD"}},
    {"/api/get_name.php", {"GET", "HEAD", "POST"}},
    {"/api/insert_name.php", {"POST"}},
    {"/events", {"POST"}},
    {"/health", {"GET", "HEAD"}},
};

// Returns void so that a handler can refuse and leave in one statement, "return Refuse(...)".
void Refuse(httplib::Response& res, int status, const std::string& why) {
  res.status = status;
  res.set_content(why + "\n", kText);
}

// ".." as a path segment, a backslash or a NUL, after percent-decoding: a request trying to
// climb out. Nothing here maps paths to files, but such a request is refused by name.
bool ClimbsOut(std::string_view path) {
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return true;
  // Stepping by one also tests overlapping dots. "/a/../b" is caught at index 3, between two
  // slashes; "/a..b" and "/..." pass, as their dots are only part of a segment.
  for (size_t at = path.find(".."); at != std::string_view::npos; at = path.find("..", at + 1)) {
    const bool startsSegment = at == 0 || path[at - 1] == '/';
    const bool endsSegment = at + 2 == path.size() || path[at + 2] == '/';
    if (startsSegment && endsSegment) return true;
  }
  return false;
}

// The single value of a form or query field; none when absent or given twice.
std::optional<std::string> Field(const httplib::Request& req, const char* name) {
  // The library keeps query and urlencoded form fields in one multimap, so a POST with "country"
  // in both the URL and the body counts two and gives none.
  if (req.get_param_value_count(name) != 1) return std::nullopt;
  return req.get_param_value(name);
}

// The limiter's clock: it never jumps when the system time is set, but its values mean nothing
// outside this run.
int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
int64_t UnixMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}
}  // namespace

VantrelServer::VantrelServer(ServerSettings settings) : _settings(std::move(settings)) {
  // Calling an empty std::function throws, so both clocks are filled in before Bind hands one to
  // the limiter and the handlers call the other.
  if (!_settings.monotonicMs) _settings.monotonicMs = SteadyMs;
  if (!_settings.wallMs) _settings.wallMs = UnixMs;
}

VantrelServer::~VantrelServer() {
  // Stop makes the background listen call return, so the join can finish. The thread uses _http
  // and the handlers' members, so it must end before they are destroyed; destroying a joinable
  // std::thread would also terminate the process.
  Stop();
  if (_thread.joinable()) _thread.join();
}

bool VantrelServer::Bind() {
  // When the store cannot open, _http stays null, and Serve, ServeInBackground and Stop then do
  // nothing.
  _store = ServerStore::Open(_settings.dataDir);
  if (!_store) return false;
  _config = std::make_unique<ConfigDocument>(_settings.configPath);
  _nameLimiter = std::make_unique<RateLimiter>(_settings.nameBurst, _settings.namesPerMinute, _settings.monotonicMs);
  _http = std::make_unique<httplib::Server>();
  Routes();
  // The two calls report failure differently: bind_to_any_port returns a negative port, while
  // bind_to_port returns false and leaves _port at -1. The one test below catches both.
  if (_settings.port == 0) {
    _port = _http->bind_to_any_port(_settings.bind);
  } else if (_http->bind_to_port(_settings.bind, _settings.port)) {
    _port = _settings.port;
  }
  if (_port <= 0) {
    ServerLog::Warning("cannot listen on " + _settings.bind + ":" + std::to_string(_settings.port));
    _port = -1;
    return false;
  }
  return true;
}

void VantrelServer::Serve() {
  if (_http && _port > 0) _http->listen_after_bind();
}

void VantrelServer::ServeInBackground() {
  if (!_http || _port <= 0) return;
  _thread = std::thread([this] { _http->listen_after_bind(); });
  // stop() before the server runs would be lost and leave the thread serving for ever.
  while (!_http->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void VantrelServer::Stop() {
  if (_http) _http->stop();
}

void VantrelServer::Routes() {
  httplib::Server& http = *_http;
  // An open connection occupies a pool thread, so this also caps the connections served at once.
  // At least one thread is needed for anything to be answered. The library owns the pool returned
  // here.
  const int threads = std::max(1, _settings.threads);
  http.new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
  http.set_payload_max_length(_settings.maxBodyBytes);
  http.set_keep_alive_max_count(1000);
  http.set_keep_alive_timeout(std::max(1, _settings.keepAliveSeconds));
  // A client that stops sending mid-request (or announces a body it never sends) frees its
  // thread after this.
  http.set_read_timeout(std::max(1, _settings.readTimeoutSeconds), 0);
  // Frees the thread of a client that stops reading its answer.
  http.set_write_timeout(5, 0);
  http.set_tcp_nodelay(true);

  // Handled ends the request with the answer set here; Unhandled lets the library go on to the
  // registered handler.
  http.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    if (ClimbsOut(req.path)) {
      Refuse(res, 400, "bad path");
      return httplib::Server::HandlerResponse::Handled;
    }
    for (const Route& route : kRoutes) {
      if (route.path != req.path) continue;
      for (std::string_view method : route.methods)
        if (method == req.method) return httplib::Server::HandlerResponse::Unhandled;
      // A 405 has to name the methods that would work: a DELETE on /api/get_name.php gets "Allow:
      // GET, HEAD, POST".
      std::string allow;
      for (std::string_view method : route.methods) allow += (allow.empty() ? "" : ", ") + std::string(method);
      res.set_header("Allow", allow);
      Refuse(res, 405, "method not allowed");
      return httplib::Server::HandlerResponse::Handled;
    }
    Refuse(res, 404, "not found");
    return httplib::Server::HandlerResponse::Handled;
  });
  // Answers the library gives by itself (a malformed request, a body over the cap) get a body.
  http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // The library also calls this for error statuses set by Refuse, so a body already present,
    // with its reason, is kept.
    if (res.body.empty()) res.set_content(std::to_string(res.status) + "\n", kText);
  });
  http.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
    ServerLog::Warning("request " + req.method + " " + req.path + " failed inside the server");
    Refuse(res, 500, "server error");
  });

  http.Get("/VantrelConfig.txt", [this](const httplib::Request&, httplib::Response& res) {
    // The local shared_ptr keeps the text alive until set_content has copied it, whatever other
    // threads do with the document meanwhile.
    const std::shared_ptr<const std::string> document = _config->Current();
    if (!document) return Refuse(res, 503, "no settings document");
    res.set_header("Cache-Control", "no-cache");
    res.set_content(*document, kText);
  });

  http.Get("/health", [this](const httplib::Request&, httplib::Response& res) {
    const Json health = {{"status", "ok"}, {"config", _config->Current() != nullptr}};
    res.set_content(WriteJson(health), kJson);
  });

  const auto getNames = [this](const httplib::Request& req, httplib::Response& res) {
    const std::optional<std::string> field = Field(req, "country");
    // An absent field, a doubled one and one that CleanCountry rejects all end as none, and so as
    // the same 400.
    const std::optional<std::string> country = field ? NameRules::CleanCountry(*field) : std::nullopt;
    if (!country) return Refuse(res, 400, "bad country");
    res.set_content(WriteJson(Json(_store->Names(*country))), kJson);
  };
  http.Get("/api/get_name.php", getNames);
  http.Post("/api/get_name.php", getNames);

  http.Post("/api/insert_name.php", [this](const httplib::Request& req, httplib::Response& res) {
    // Counted before validation: refused attempts cost a token too.
    if (!_nameLimiter->Allow(req.remote_addr)) {
      res.set_header("Retry-After", "60");
      return Refuse(res, 429, "too many names");
    }
    const std::optional<std::string> countryField = Field(req, "country");
    const std::optional<std::string> nameField = Field(req, "name");
    const std::optional<std::string> country = countryField ? NameRules::CleanCountry(*countryField) : std::nullopt;
    const std::optional<std::string> name = nameField ? NameRules::CleanName(*nameField) : std::nullopt;
    if (!country) return Refuse(res, 400, "bad country");
    if (!name) return Refuse(res, 400, "bad name");
    // AlreadyThere counts as success, so a client that repeats a submission after losing the
    // answer gets "ok" again.
    if (_store->AddName(*country, *name, _settings.wallMs()) == ServerStore::Insert::Failed)
      return Refuse(res, 503, "not stored");
    res.set_content("ok", kText);
  });

  http.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string type = req.get_header_value("Content-Type");
    // Only the start is compared, so "application/json; charset=utf-8" passes; a missing header
    // reads as empty and gets 415.
    if (type.rfind(kJson, 0) != 0) return Refuse(res, 415, "events are application/json");
    std::string why;
    const std::optional<EventBatch> batch = EventBatch::Parse(req.body, why);
    if (!batch) return Refuse(res, 400, "bad batch: " + why);
    // Counts new events only. A batch sent again in full answers {"stored":0} with 200, which
    // tells the client it need not retry; a negative count becomes 503.
    const int stored = _store->AddEvents(*batch, req.remote_addr, _settings.wallMs());
    if (stored < 0) return Refuse(res, 503, "not stored");
    res.set_content(WriteJson(Json{{"stored", stored}}), kJson);
  });
}
