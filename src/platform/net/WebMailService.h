// WebMailService: the browser cannot reach a mail server, so the feedback mail is handed to the
// player's own mail app through a mailto: address to the feedback recipient ("feedbackMailTo"
// of settings.json). Sent then means the page handed the mail over (the player still presses
// send in the mail app); without a recipient every send answers NotConfigured. Answers come on
// the next Update, as on every platform.
#pragma once

#include <string>
#include <vector>

#include "platform/services/MailService.h"

class WebMailService : public MailService {
public:
  explicit WebMailService(std::string to) : _to(std::move(to)) {}
  void Send(const MailMessage& message, std::function<void(MailResult)> done) override;
  void Update() override;

private:
  std::string _to;
  std::vector<std::pair<std::function<void(MailResult)>, MailResult>> _answers;
};
