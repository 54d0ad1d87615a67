/*
 * Reads the mail settings from JSON and decides whether they can be used. LoadSettings fetches the
 * text and the file's permission bits; ParseSettings does the checking. A failed check returns a
 * default struct, whose empty server and addresses make Configured() false, so a caller never gets
 * half-read settings.
 */
#include "platform/net/SmtpSettings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/storage/AppData.h"

namespace {
constexpr const char* kTag = "MAIL";

// A missing key leaves `into` at its default and counts as success; a value of the wrong type
// returns false, which makes ParseSettings discard everything.
bool Text(const Json& from, const char* key, std::string& into) {
  const auto it = from.find(key);
  if (it == from.end()) return true;
  if (!it->is_string()) {
    Log::Warning(kTag, std::string("\"") + key + "\" is not a text: ignored");
    return false;
  }
  into = it->get<std::string>();
  return true;
}

// A dotted numeric address passes too. A scheme, port or path is refused, because ':' and '/' are
// not in the set.
bool IsHostName(const std::string& host) {
  return !host.empty() && host.size() < 254 && std::all_of(host.begin(), host.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '.' || c == '-' || c == '_';
         });
}
}  // namespace

namespace Smtp {
// Needs exactly one '@' with text on both sides: "a@b" passes, while "@b", "a@" and "a@b@c" do
// not. The character list also keeps out line breaks and the angle brackets that Payload puts
// around an address.
bool IsPlainAddress(const std::string& a) {
  const size_t at = a.find('@');
  if (at == std::string::npos || at == 0 || at + 1 >= a.size() || a.find('@', at + 1) != std::string::npos) return false;
  if (a.size() > 254) return false;
  return std::none_of(a.begin(), a.end(), [](unsigned char c) {
    return c <= 0x20 || c == 0x7F || c == '<' || c == '>' || c == '(' || c == ')' || c == ',' || c == ';' ||
           c == ':' || c == '\\' || c == '"' || c == '[' || c == ']';
  });
}

SmtpSettings ParseSettings(const std::string& jsonText, bool filePrivate) {
  SmtpSettings s;
  const auto json = ParseJson(jsonText);
  if (!json || !json->is_object()) {
    Log::Warning(kTag, "the settings are not a JSON object: no feedback mail");
    return {};
  }
  bool ok = Text(*json, "feedbackMailServer", s.server) && Text(*json, "feedbackMailAccount", s.account) &&
            Text(*json, "feedbackMailPassword", s.password) && Text(*json, "feedbackMailFrom", s.from) &&
            Text(*json, "feedbackMailTo", s.to);
  if (const auto it = json->find("feedbackMailPort"); it != json->end()) {
    // The type is tested before the value, so the string "587" and the number 587.5 are refused.
    // The range 1 to 65535 is checked as long long, before the narrowing to int.
    if (it->is_number_integer() && it->get<long long>() > 0 && it->get<long long>() < 65536) {
      s.port = int(it->get<long long>());
    } else {
      Log::Warning(kTag, "\"feedbackMailPort\" is not a port number: no feedback mail");
      ok = false;
    }
  }
  if (!ok) return {};
  // This case returns without a warning; with just one of the three set, the checks below log what
  // is wrong.
  if (s.server.empty() && s.from.empty() && s.to.empty()) return {};  // not meant to send mail
  if (!IsHostName(s.server)) {
    Log::Warning(kTag, "\"feedbackMailServer\" is not a host name: no feedback mail");
    return {};
  }
  if (!IsPlainAddress(s.from) || !IsPlainAddress(s.to)) {
    Log::Warning(kTag, "\"feedbackMailFrom\" and \"feedbackMailTo\" must each be one plain address: no feedback mail");
    return {};
  }
  if (!s.password.empty() && !filePrivate) {
    Log::Warning(kTag, "the settings file holds the mail password but others may read it (chmod 600 it): no feedback mail");
    return {};
  }
  // Comparing the two empty() results catches one given without the other; both empty passes.
  if (s.account.empty() != s.password.empty()) {
    Log::Warning(kTag, "the mail account needs both \"feedbackMailAccount\" and \"feedbackMailPassword\": no feedback mail");
    return {};
  }
  return s;
}

SmtpSettings LoadSettings(const std::string& fileName) {
  const auto text = AppData::ReadText(fileName);
  if (!text) return {};
  struct stat info {};
  // A failed stat counts as not private, so a password is then refused. Mode 0600 passes, 0640
  // does not.
  const bool filePrivate =
      ::stat((AppData::Folder() + "/" + fileName).c_str(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
  return ParseSettings(*text, filePrivate);
}
}  // namespace Smtp
