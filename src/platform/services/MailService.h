// MailService: sends one e-mail (the feedback form). The answer comes on the frame thread,
// through `done`, once the mail was accepted by the server or has failed; a frame never waits.
// Where no mail account is configured the send fails at once with `MailResult::NotConfigured`.
#pragma once

#include <functional>
#include <string>

struct MailMessage {
  std::string subject;  // one line: the sender strips control characters and caps its length
  std::string body;     // plain text
};

enum class MailResult { Sent, NotConfigured, Failed };

class MailService {
public:
  virtual ~MailService() = default;
  virtual void Send(const MailMessage& message, std::function<void(MailResult)> done) = 0;
  virtual void Update() {}  // once per frame (Services::Update): delivers answers
};
