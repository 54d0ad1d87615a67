#include "platform/net/WebMailService.h"

#include <emscripten/emscripten.h>

#include "platform/core/Log.h"
#include "platform/net/MailtoUrl.h"

// clang-format off
// A mailto: navigation of the page itself leaves the game running (the browser hands it to the
// mail app); the page keeps the last address for its tests.
EM_JS(int, vantrel_open_mailto, (const char* url), {
  const address = UTF8ToString(url);
  Module.vantrelLastMailto = address;
  try {
    window.location.href = address;
    return 1;
  } catch (e) {
    console.error("MAIL: " + e);
    return 0;
  }
});
// clang-format on

void WebMailService::Send(const MailMessage& message, std::function<void(MailResult)> done) {
  const std::string url = Smtp::MailtoUrl(_to, message.subject, message.body);
  MailResult result = MailResult::NotConfigured;
  if (url.empty()) {
    Log::Info("MAIL", "no feedback address here; not sent");
  } else {
    result = vantrel_open_mailto(url.c_str()) ? MailResult::Sent : MailResult::Failed;
    Log::Info("MAIL", result == MailResult::Sent ? "handed to the mail app" : "the mail app could not be opened");
  }
  if (done) _answers.emplace_back(std::move(done), result);
}

void WebMailService::Update() {
  auto answers = std::move(_answers);
  _answers.clear();
  for (auto& [done, result] : answers) done(result);
}
