// LoopbackServer: a cpp-httplib server on 127.0.0.1 at a port the system picks, serving the
// routes given at construction on its own thread until the object goes. With a certificate
// and key (PEM files) it serves HTTPS.
#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class LoopbackServer {
public:
  explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes, const std::string& certificate = "",
                          const std::string& key = "")
      : _https(!certificate.empty()),
        _owned(_https ? std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str())
                      : std::make_unique<httplib::Server>()),
        _server(*_owned) {
    routes(_server);  // before the thread starts: routes are not safe to change while serving
    _port = _server.bind_to_any_port("127.0.0.1");
    // The socket listens from here on, so a request sent before the thread runs just queues.
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // stop() does nothing before the server runs, and would leave the thread serving forever.
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    _server.stop();
    _thread.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return _port; }
  std::string Url(const std::string& path) const {
    return (_https ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(_port) + path;
  }

private:
  bool _https;
  std::unique_ptr<httplib::Server> _owned;
  httplib::Server& _server;
  int _port = -1;
  std::thread _thread;
};
