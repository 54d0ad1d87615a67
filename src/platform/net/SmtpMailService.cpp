/*
 * Sends mails over SMTP as libcurl transfers and reports each result from Update. Send puts a Mail
 * in the list at once, then either starts its transfer or marks it finished with a reason. Update
 * advances the transfers, lets Finish record results and release libcurl's resources, and only
 * then takes finished mails out and runs their callbacks. Early failures and completed transfers
 * thus reach the caller by the same path.
 */
#include "platform/net/SmtpMailService.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/net/CurlShared.h"
#include "platform/net/SmtpMessage.h"

namespace {
constexpr const char* kTag = "MAIL";
CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }
}  // namespace

// libcurl holds raw pointers to this object, its error buffer and its recipient list while the
// transfer runs. The list owns each Mail through a unique_ptr, so those addresses survive the
// vector's growth.
struct SmtpMailService::Mail {
  std::function<void(MailResult)> done;
  CURL* easy = nullptr;
  curl_slist* recipients = nullptr;
  std::string payload;
  size_t sentBytes = 0;
  bool finished = false;
  MailResult result = MailResult::Failed;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // Copies the next piece of the payload, limited by libcurl's buffer and by what is left. A
  // 20000-byte payload read through a 16384-byte buffer goes out as 16384 and then 3616 bytes; a
  // further call returns 0, the end of the data.
  static size_t Read(char* into, size_t size, size_t count, void* self) {
    auto* mail = static_cast<Mail*>(self);
    const size_t n = std::min(size * count, mail->payload.size() - mail->sentBytes);
    std::memcpy(into, mail->payload.data() + mail->sentBytes, n);
    mail->sentBytes += n;
    return n;
  }
};

SmtpMailService::SmtpMailService(SmtpSettings settings) : _settings(std::move(settings)) {
  if (!_settings.Configured()) {
    Log::Info(kTag, "no feedback mail account configured: mails are not sent");
    return;
  }
  CurlShared::InitOnce();
  _multi = curl_multi_init();
  if (!_multi) Log::Error(kTag, "curl_multi_init failed: every mail will fail");
}

SmtpMailService::~SmtpMailService() {
  // Each easy handle leaves the multi handle before its own cleanup, and the multi handle goes
  // last. Mails already finished have null pointers here and need no more libcurl cleanup.
  for (auto& mail : _mails) {
    if (mail->easy) {
      if (_multi) curl_multi_remove_handle(Multi(_multi), mail->easy);
      curl_easy_cleanup(mail->easy);
    }
    curl_slist_free_all(mail->recipients);
  }
  if (_multi) curl_multi_cleanup(Multi(_multi));
}

// Records the result without calling back; Update does that later. It also serves mails that never
// got a handle or recipients, since a null handle is skipped and freeing a null list does nothing.
// The recipient list is freed after the handle that refers to it.
void SmtpMailService::Finish(Mail& mail, MailResult result) {
  mail.finished = true;
  mail.result = result;
  if (mail.easy) {
    if (_multi) curl_multi_remove_handle(Multi(_multi), mail.easy);
    curl_easy_cleanup(mail.easy);
    mail.easy = nullptr;
  }
  curl_slist_free_all(mail.recipients);
  mail.recipients = nullptr;
}

void SmtpMailService::Send(const MailMessage& message, std::function<void(MailResult)> done) {
  auto owned = std::make_unique<Mail>();
  Mail& mail = *owned;
  mail.done = std::move(done);
  // Listed before anything can fail, so every early return below still leaves a finished mail for
  // Update to report.
  _mails.push_back(std::move(owned));
  if (!_settings.Configured()) {
    Finish(mail, MailResult::NotConfigured);
    return;
  }
  const auto fail = [&](const char* why) {
    Log::Error(kTag, why);
    Finish(mail, MailResult::Failed);
  };
  if (!_multi || !(mail.easy = curl_easy_init())) return fail("cannot start a mail transfer");

  const auto now = std::chrono::system_clock::now();
  // Time in microseconds, process id and a counter keep ids apart: two mails built in the same
  // microsecond by one process still differ in the counter.
  const std::string id = std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count()) +
                         "." + std::to_string(getpid()) + "." + std::to_string(++_sent) + "@vantrel.invalid";
  mail.payload = Smtp::Payload(_settings.from, _settings.to, message.subject, message.body,
                               std::chrono::system_clock::to_time_t(now), id);
  // libcurl does not copy this list, so the Mail keeps it until Finish or the destructor; the
  // string options set below are copied and may come from temporaries.
  mail.recipients = curl_slist_append(nullptr, ("<" + _settings.to + ">").c_str());

  CURL* easy = mail.easy;
  const std::string url = "smtp://" + _settings.server + ":" + std::to_string(_settings.port);
  CurlShared::SetCommonOptions(easy, &mail, mail.errorBuffer, _settings.timeoutSeconds, _settings.timeoutSeconds,
                               _settings.caBundlePath);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "smtp");
  if (curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) != CURLE_OK) return fail("the mail server's address is not usable");
  curl_easy_setopt(easy, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));  // STARTTLS or nothing
  if (!_settings.account.empty()) {
    curl_easy_setopt(easy, CURLOPT_USERNAME, _settings.account.c_str());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, _settings.password.c_str());
  }
  curl_easy_setopt(easy, CURLOPT_MAIL_FROM, ("<" + _settings.from + ">").c_str());
  curl_easy_setopt(easy, CURLOPT_MAIL_RCPT, mail.recipients);
  curl_easy_setopt(easy, CURLOPT_READFUNCTION, &Mail::Read);
  curl_easy_setopt(easy, CURLOPT_READDATA, &mail);
  curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
  // The size is in bytes and must match what Read will supply, so the payload has to stay
  // unchanged from here on.
  curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(mail.payload.size()));
  if (curl_multi_add_handle(Multi(_multi), easy) != CURLM_OK) return fail("cannot queue the mail transfer");
}

void SmtpMailService::Update() {
  // Skipped without a multi handle, but the delivery below still runs, so unconfigured and failed
  // mails get their answers.
  if (_multi && !_mails.empty()) {
    CurlShared::Perform(_multi, [this](void* m, int result) {
      auto* mail = static_cast<Mail*>(m);
      const CURLcode code = CURLcode(result);
      if (code == CURLE_OK) {
        Log::Info(kTag, "feedback mail sent");
      } else {
        // libcurl's messages name the server and the step, never the login's secret.
        Log::Warning(kTag, std::string("feedback mail not sent: ") +
                               (mail->errorBuffer[0] ? mail->errorBuffer : curl_easy_strerror(code)));
      }
      // Removes and frees the easy handle inside Perform's callback, which Perform allows; the
      // error text had to be logged from the Mail before this point or from the code.
      Finish(*mail, code == CURLE_OK ? MailResult::Sent : MailResult::Failed);
    });
  }

  // Finished mails leave the list before their callbacks run: a callback may Send again.
  std::vector<std::unique_ptr<Mail>> finished;
  // Walks the list in sending order, so mails finished in the same Update are reported in that
  // order, whichever transfer ended first. Moving leaves null entries, which the erase below
  // drops.
  for (auto& mail : _mails)
    if (mail->finished) finished.push_back(std::move(mail));
  _mails.erase(std::remove(_mails.begin(), _mails.end(), nullptr), _mails.end());
  for (auto& mail : finished)
    if (mail->done) mail->done(mail->result);
}
