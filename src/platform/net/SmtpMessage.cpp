/*
 * Builds one finished mail text from a subject, a body and two addresses. Payload passes the
 * subject through CleanSubject and then EncodeHeaderText, and the body through CleanBody. Both
 * cleaners walk their input with NextCodePoint, so they drop malformed bytes and cut between whole
 * characters. The addresses go in as they are, so they must be checked before the call.
 */
#include "platform/net/SmtpMessage.h"

#include <cstdint>

namespace {
// Decodes one UTF-8 code point at `i` (advancing it); false for a malformed sequence, which
// is then skipped one byte at a time.
bool NextCodePoint(std::string_view s, size_t& i, uint32_t& cp, size_t& length) {
  const auto b = [&](size_t k) { return uint8_t(s[k]); };
  const uint8_t c = b(i);
  // The lead byte gives the length: 0xC3 gives 2, 0xE2 gives 3. A stray continuation byte such as
  // 0xA9 fits no pattern and gives 0.
  length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > s.size()) {
    ++i;
    return false;
  }
  // The mask strips the length bits: for C3 A9 it is 0x7F >> 2 = 0x1F, leaving 3, and the loop
  // then makes 3 << 6 | 0x29 = 0xE9.
  cp = length == 1 ? c : c & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // Indexed by length, the smallest value that needs so many bytes: C0 AF decodes to 0x2F, which
  // is below 0x80, and is refused.
  static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {  // overlong or not a character
    ++i;
    return false;
  }
  i += length;
  return true;
}

bool IsControl(uint32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029; }

// Three bytes fill 24 bits, read back as four 6-bit digits. Missing bytes count as zero and their
// digits become '=': the single byte "M" gives "TQ==".
std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
    if (i + 1 < bytes.size()) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) v |= uint8_t(bytes[i + 2]);
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
  }
  return out;
}
}  // namespace

namespace Smtp {
std::string CleanSubject(std::string_view subject) {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < subject.size() && chars < kSubjectMaxChars;) {
    const size_t at = i;
    uint32_t cp = 0;
    size_t length = 0;
    // i has already moved on here, so skipping cannot stall the loop, and dropped characters do
    // not count toward the limit.
    if (!NextCodePoint(subject, i, cp, length) || IsControl(cp)) continue;
    out.append(subject.substr(at, length));
    ++chars;
  }
  return out;
}

std::string CleanBody(std::string_view body) {
  std::string out;
  size_t lineBytes = 0;
  const auto lineBreak = [&] {
    out += "\r\n";
    lineBytes = 0;
  };
  for (size_t i = 0; i < body.size();) {
    if (body[i] == '\r' || body[i] == '\n') {
      // Room for both bytes is checked before either is written, so the cut never leaves a CR
      // without its LF.
      if (out.size() + 2 > kBodyMaxBytes) break;
      const bool pair = body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n';
      i += pair ? 2 : 1;
      lineBreak();
      continue;
    }
    const size_t at = i;
    uint32_t cp = 0;
    size_t length = 0;
    if (!NextCodePoint(body, i, cp, length) || (IsControl(cp) && cp != '\t')) continue;
    // A line of exactly kLineMaxBytes stays whole; the character that would pass the limit starts
    // the next line.
    if (lineBytes + length > kLineMaxBytes) {
      if (out.size() + 2 > kBodyMaxBytes) break;
      lineBreak();
    }
    if (out.size() + length > kBodyMaxBytes) break;
    out.append(body.substr(at, length));
    lineBytes += length;
  }
  return out;
}

std::string EncodeHeaderText(std::string_view text) {
  bool ascii = true;
  for (const char c : text) ascii = ascii && uint8_t(c) < 0x80;
  if (ascii) return std::string(text);
  // Encoded words of at most 75 characters: 45 bytes of UTF-8 become 60 of base64. A word
  // holds whole characters only.
  std::string out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    for (size_t i = start; i < text.size();) {
      uint32_t cp = 0;
      size_t length = 0;
      size_t next = i;
      NextCodePoint(text, next, cp, length);
      // A character that would end past byte 45 waits for the next word: with 44 bytes taken, a
      // two-byte one would end at 46. The longest word is 10 + 60 + 2 = 72 characters.
      if (next - start > 45) break;
      i = next;
      end = i;
    }
    if (end == start) end = start + 1;
    // The space after the break marks the line as a continuation of the same header; without it
    // the next word would be read as a new header line.
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + Base64(text.substr(start, end - start)) + "?=";
    start = end;
  }
  return out;
}

std::string Payload(const std::string& from, const std::string& to, std::string_view subject, std::string_view body,
                    std::time_t date, std::string_view messageId) {
  char when[64] = {};
  std::tm utc{};
  gmtime_r(&date, &utc);
  std::strftime(when, sizeof when, "%a, %d %b %Y %H:%M:%S +0000", &utc);
  std::string mail;
  mail += "Date: " + std::string(when) + "\r\n";
  mail += "From: <" + from + ">\r\n";
  mail += "To: <" + to + ">\r\n";
  // Cleaning comes first: it removes CR and LF, so the line breaks left in the subject are the
  // folds EncodeHeaderText adds.
  mail += "Subject: " + EncodeHeaderText(CleanSubject(subject)) + "\r\n";
  mail += "Message-ID: <" + std::string(messageId) + ">\r\n";
  mail += "MIME-Version: 1.0\r\n";
  mail += "Content-Type: text/plain; charset=UTF-8\r\n";
  mail += "Content-Transfer-Encoding: 8bit\r\n";
  mail += "\r\n";
  mail += CleanBody(body);
  mail += "\r\n";
  return mail;
}
}  // namespace Smtp
