// SmtpMailService: the desktop MailService. Sends over SMTP with libcurl's multi interface,
// advanced by Update() once a frame on the frame thread, so no frame waits on the network.
//
// - The connection must turn to TLS (STARTTLS, required: a server that does not offer it
//   fails the send) and the server's certificate must verify for its name; then the login,
//   then the mail. Everything, connecting included, must be over within the settings' time-out.
// - Unconfigured settings send nothing: the callback gets NotConfigured on the next Update.
// - Sent means the server accepted the mail; anything else is Failed, with a log line that
//   never holds the password.
// - Each callback runs once, inside a later Update, on the thread that calls Update.
// - Subject and body are made safe first (SmtpMessage.h).
// Frame thread only. Destroying the service drops pending mails without calling back.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/net/SmtpSettings.h"
#include "platform/services/MailService.h"

class SmtpMailService final : public MailService {
public:
  explicit SmtpMailService(SmtpSettings settings);
  ~SmtpMailService() override;
  SmtpMailService(const SmtpMailService&) = delete;
  SmtpMailService& operator=(const SmtpMailService&) = delete;

  void Send(const MailMessage& message, std::function<void(MailResult)> done) override;
  void Update() override;  // advances the transfers (never waits) and delivers the answers
  int PendingCount() const { return int(_mails.size()); }
  bool Configured() const { return _settings.Configured(); }

private:
  struct Mail;
  void Finish(Mail& mail, MailResult result);

  SmtpSettings _settings;
  void* _multi = nullptr;  // CURLM*
  unsigned _sent = 0;      // numbers the messages' ids
  std::vector<std::unique_ptr<Mail>> _mails;  // in order of sending
};
