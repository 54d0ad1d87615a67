// LoopbackSocket: a TCP socket on 127.0.0.1 at a port the system picks, for the two servers
// that misbehave. Listening, it is a server that accepts connections (the kernel completes
// them) and never answers; not listening, its port refuses every connection while it is held.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

class LoopbackSocket {
public:
  enum class Mode { SilentServer, RefusingPort };

  explicit LoopbackSocket(Mode mode) {
    _fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (_fd < 0 || bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        (mode == Mode::SilentServer && listen(_fd, 16) != 0) ||
        getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    _port = ntohs(address.sin_port);
  }
  ~LoopbackSocket() {
    if (_fd >= 0) close(_fd);
  }
  LoopbackSocket(const LoopbackSocket&) = delete;
  LoopbackSocket& operator=(const LoopbackSocket&) = delete;

  int Port() const { return _port; }  // -1 when the socket could not be set up
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
  int _fd = -1;
  int _port = -1;
};
