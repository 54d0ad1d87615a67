// SmtpMessage: one plain-text mail as it goes over the wire, made safe from what a player
// typed. Nothing a player writes can add a header, a recipient or end the mail early.
//
// - Subject: control characters (C0, DEL, C1, the Unicode line and paragraph separators) are
//   removed, bytes that are not UTF-8 dropped, and the text cut to kSubjectMaxChars code points.
//   Non-ASCII subjects go as RFC 2047 encoded words.
// - Body: every line break (CR LF, a bare CR or a bare LF) becomes CR LF; other control
//   characters but tab are removed; lines longer than kLineMaxBytes are broken; the whole is
//   cut to kBodyMaxBytes, never inside a UTF-8 character. (libcurl doubles a leading dot.)
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace Smtp {
constexpr size_t kSubjectMaxChars = 120;       // code points
constexpr size_t kBodyMaxBytes = 64 * 1024;    // after line breaks are made CR LF
constexpr size_t kLineMaxBytes = 990;          // SMTP's limit is 998 plus CR LF

std::string CleanSubject(std::string_view subject);
std::string CleanBody(std::string_view body);
std::string EncodeHeaderText(std::string_view cleanText);  // as is when ASCII, else encoded words
// The mail: Date, From, To, Subject, Message-ID, MIME headers, a blank line, the body; all
// lines end with CR LF. Addresses must already be plain (IsPlainAddress).
std::string Payload(const std::string& from, const std::string& to, std::string_view subject, std::string_view body,
                    std::time_t date, std::string_view messageId);
}  // namespace Smtp
