#include "platform/net/MailtoUrl.h"

#include "platform/net/SmtpMessage.h"
#include "platform/net/SmtpSettings.h"
#include "platform/net/Url.h"

namespace Smtp {
std::string MailtoUrl(const std::string& to, std::string_view subject, std::string_view body) {
  if (!IsPlainAddress(to)) return "";
  // A plain address has one "@"; anything else in it that a URL reads ("?", "&", "%") is encoded.
  const size_t at = to.find('@');
  return "mailto:" + Url::Encode(to.substr(0, at)) + "@" + Url::Encode(to.substr(at + 1)) + "?subject=" + Url::Encode(CleanSubject(subject)) +
         "&body=" + Url::Encode(CleanBody(body));
}
}  // namespace Smtp
