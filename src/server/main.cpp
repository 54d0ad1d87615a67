// vantrel-server: the game's own web server, one process.
//   vantrel-server --port 8080 --data-dir DIR --config FILE [--bind ADDRESS] [--threads N]
// Prints "listening on http://ADDRESS:PORT" once requests are taken; stops on SIGINT/SIGTERM.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <thread>

#include "server/ServerLog.h"
#include "server/VantrelServer.h"

int main(int argc, char** argv) {
  ServerSettings settings;
  bool quiet = false;
  CLI::App cli{"The game's own web server: remote settings, names, analytics."};
  cli.add_option("--port", settings.port, "TCP port (0: any free one)")->check(CLI::Range(0, 65535));
  cli.add_option("--bind", settings.bind, "address to listen on")->capture_default_str();
  cli.add_option("--data-dir", settings.dataDir, "folder of the server's SQLite file")->required();
  cli.add_option("--config", settings.configPath, "the remote settings document (JSON)")->required();
  cli.add_option("--threads", settings.threads, "requests served at once")->check(CLI::Range(1, 1024));
  cli.add_flag("--quiet", quiet, "no log lines");
  CLI11_PARSE(cli, argc, argv);
  ServerLog::SetQuiet(quiet);

  // Signals are taken by a thread of their own, which may stop the server safely.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  VantrelServer server(settings);
  if (!server.Bind()) return EXIT_FAILURE;
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
  });
  stopper.detach();
  std::printf("listening on http://%s:%d\n", settings.bind.c_str(), server.Port());
  std::fflush(stdout);
  server.Serve();
  return EXIT_SUCCESS;
}
