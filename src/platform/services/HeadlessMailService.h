// HeadlessMailService: no mail account on a headless run; every send is logged (Info, "MAIL")
// without its body and answered with NotConfigured on the next Update.
#pragma once

#include <vector>

#include "platform/services/MailService.h"

class HeadlessMailService : public MailService {
public:
  void Send(const MailMessage& message, std::function<void(MailResult)> done) override;
  void Update() override;  // answers what was sent since the last call
  int SentCount() const { return _sent; }

private:
  std::vector<std::function<void(MailResult)>> _pending;
  int _sent = 0;
};
