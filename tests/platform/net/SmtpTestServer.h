// SmtpTestServer: the aiosmtpd mail server of smtp/smtp_server.py as a child process on
// 127.0.0.1, with certificates made for the run by smtp/make-test-certs.sh. Finds a python3 on
// PATH that has aiosmtpd (Debian's python3-aiosmtpd); Available() is false when none has it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class SmtpTestServer {
public:
  struct Mail {
    std::string from;
    std::vector<std::string> to;
    std::string content;  // as received: headers, blank line, body
  };

  static const std::string& Python() {
    static const std::string found = [] {
      const char* path = std::getenv("PATH");
      std::stringstream dirs(path ? path : "");
      for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/python3";
        if (access(candidate.c_str(), X_OK) != 0) continue;
        if (std::system(("'" + candidate + "' -c 'import aiosmtpd' >/dev/null 2>&1").c_str()) == 0) return candidate;
      }
      return std::string();
    }();
    return found;
  }
  static bool Available() { return !Python().empty(); }

  // Certificates for this run in `folder`: ca.pem, server.pem/key, rogue.pem/key.
  static bool MakeCertificates(const std::string& folder) {
    return std::system(("bash '" VANTREL_TEST_SMTP_DIR "/make-test-certs.sh' '" + folder + "'").c_str()) == 0;
  }

  // Starts the server with `certificate` (and its key), expecting this login; false when it
  // did not come up within 10 s. `plain`: a server without STARTTLS. The server's own
  // messages go to server.log in the mail folder.
  bool Start(const std::string& certificate, const std::string& key, const std::string& account,
             const std::string& password, const std::string& mailFolder, bool plain = false) {
    _mailFolder = mailFolder;
    std::filesystem::create_directories(mailFolder);
    int out[2];
    if (pipe(out) != 0) return false;
    _pid = fork();
    if (_pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test program that crashes takes its server with it
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      const int errors = open((mailFolder + "/server.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (errors >= 0) dup2(errors, STDERR_FILENO);
      const std::string script = VANTREL_TEST_SMTP_DIR "/smtp_server.py";
      execl(Python().c_str(), Python().c_str(), script.c_str(), certificate.c_str(), key.c_str(), account.c_str(),
            password.c_str(), mailFolder.c_str(), plain ? "plain" : static_cast<char*>(nullptr),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
      char buffer[64];
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      line.append(buffer, size_t(n));
    }
    close(out[0]);
    if (line.rfind("READY ", 0) != 0) return false;
    _port = std::atoi(line.c_str() + 6);
    return _port > 0;
  }

  ~SmtpTestServer() {
    if (_pid > 0) {
      kill(_pid, SIGTERM);
      waitpid(_pid, nullptr, 0);
    }
  }

  int Port() const { return _port; }

  std::vector<Mail> Mails() const {  // in order of arrival
    std::vector<Mail> mails;
    for (int n = 1;; ++n) {
      std::ifstream file(_mailFolder + "/" + std::to_string(n) + ".json");
      if (!file) break;
      std::stringstream text;
      text << file.rdbuf();
      const auto json = ParseJson(text.str());
      if (!json) break;
      Mail mail;
      mail.from = json->value("from", "");
      for (const auto& to : (*json)["to"]) mail.to.push_back(to.get<std::string>());
      mail.content = json->value("content", "");
      mails.push_back(std::move(mail));
    }
    return mails;
  }

private:
  pid_t _pid = -1;
  int _port = -1;
  std::string _mailFolder;
};
