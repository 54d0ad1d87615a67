// SmtpSettings: the mail account the feedback form sends through, read from the settings
// document (settings.json in the app data folder). Nothing is built in: without a server and
// both addresses the mail is not configured and nothing is ever sent.
//
// Keys: "feedbackMailServer" (host name or IP), "feedbackMailPort" (default 587),
// "feedbackMailAccount" and "feedbackMailPassword" (the login; both or neither),
// "feedbackMailFrom", "feedbackMailTo" (one plain address each: name@host).
// The password is a secret: it is taken only from a file that no one but its owner may read
// (mode 0600, as ssh asks of its keys), and it never reaches a log line.
#pragma once

#include <string>

struct SmtpSettings {
  std::string server;
  int port = 587;  // submission with STARTTLS
  std::string account, password;
  std::string from, to;
  std::string caBundlePath;      // the CA the server's certificate must come from; empty: the system's
  float timeoutSeconds = 10.0f;  // connecting, STARTTLS, login and the whole mail together

  bool Configured() const { return !server.empty() && !from.empty() && !to.empty(); }
};

namespace Smtp {
// Reads the keys above from `jsonText`; unusable values are logged (never the password) and
// leave the mail unconfigured. `filePrivate`: the text came from a file only its owner reads.
SmtpSettings ParseSettings(const std::string& jsonText, bool filePrivate);
// The same from `fileName` in the app data folder; unconfigured when the file is missing.
SmtpSettings LoadSettings(const std::string& fileName = "settings.json");
bool IsPlainAddress(const std::string& address);  // name@host, no spaces, brackets or controls
}  // namespace Smtp
