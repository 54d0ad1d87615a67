// MailtoUrl: the feedback mail as a mailto: address, for a platform that can only hand a mail
// to the player's own mail app (the browser). Subject and body are cleaned as for SMTP
// (SmtpMessage.h: nothing typed can add a header or a recipient) and percent-encoded, so an
// "&", "?" or "#" in them stays text; line breaks go as %0D%0A.
#pragma once

#include <string>
#include <string_view>

namespace Smtp {
// Empty when `to` is not one plain address (IsPlainAddress).
std::string MailtoUrl(const std::string& to, std::string_view subject, std::string_view body);
}  // namespace Smtp
