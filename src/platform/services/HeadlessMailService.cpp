/*
 * Counts every send and queues its callback if there is one, so an answer never arrives inside
 * Send.
 */
#include "platform/services/HeadlessMailService.h"

#include "platform/core/Log.h"

void HeadlessMailService::Send(const MailMessage& message, std::function<void(MailResult)> done) {
  Log::Info("MAIL", "no mail account here; not sent: " + message.subject.substr(0, 80));
  ++_sent;
  if (done) _pending.push_back(std::move(done));
}

void HeadlessMailService::Update() {
  // Emptied before the loop, so a callback that sends again is answered by the next Update.
  auto pending = std::move(_pending);
  _pending.clear();
  for (auto& done : pending) done(MailResult::NotConfigured);
}
