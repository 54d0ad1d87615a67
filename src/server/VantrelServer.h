// VantrelServer: the game's own web server over HTTP.
//
//   GET  /VantrelConfig.txt      the remote settings document (ConfigDocument), 503 until one
//   GET|POST /api/get_name.php   form or query field "country" -> JSON list of its names
//   POST /api/insert_name.php    form fields "country", "name" -> "ok" (stored once per
//                                country; rate-limited per client address: 429)
//   POST /events                 an analytics batch (EventBatch), application/json
//   GET  /health                 {"status":"ok",...}, for probes
//
// Whatever else comes gets a 4xx and changes nothing: an unknown path 404, a known path with
// another method 405, a path with ".." or "\" 400, a body over the cap 413, a batch or form
// that does not validate 400, a batch that is not application/json 415. Handlers throw
// nothing on input; a fault still ends as a 500 for that request only.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/ConfigDocument.h"
#include "server/RateLimiter.h"
#include "server/ServerStore.h"

namespace httplib {
class Server;
}

struct ServerSettings {
  std::string bind = "127.0.0.1";  // loopback unless the maker says otherwise
  int port = 8080;                 // 0: any free port (see VantrelServer::Port)
  std::string dataDir;             // where the SQLite file lives
  std::string configPath;          // the remote settings document
  int threads = 64;                // requests served at once (one per open connection)
  size_t maxBodyBytes = 64 * 1024;
  int keepAliveSeconds = 5;        // an idle kept-alive connection holds its thread this long
  int readTimeoutSeconds = 5;      // a client that stops sending mid-request, likewise
  double nameBurst = 5;            // name submissions per address at once ...
  double namesPerMinute = 6;       // ... and their refill
  std::function<int64_t()> monotonicMs;  // empty: the steady clock
  std::function<int64_t()> wallMs;       // empty: the system clock (Unix milliseconds)
};

class VantrelServer {
public:
  explicit VantrelServer(ServerSettings settings);
  ~VantrelServer();  // stops serving
  VantrelServer(const VantrelServer&) = delete;
  VantrelServer& operator=(const VantrelServer&) = delete;

  bool Bind();          // opens the store and the socket; false with a log line
  int Port() const { return _port; }
  void Serve();         // answers requests until Stop (after Bind)
  void ServeInBackground();  // Serve on a thread of its own; returns once requests are taken
  void Stop();          // from any thread; Serve returns

  ServerStore* Store() { return _store.get(); }

private:
  void Routes();

  ServerSettings _settings;
  std::unique_ptr<httplib::Server> _http;
  std::unique_ptr<ServerStore> _store;
  std::unique_ptr<ConfigDocument> _config;
  std::unique_ptr<RateLimiter> _nameLimiter;
  int _port = -1;
  std::thread _thread;
};
