// Url: building request addresses and form bodies. Pure text work, the same on every target.
#pragma once

#include <string>
#include <string_view>

#include "platform/net/HttpClient.h"

namespace Url {
// Percent-encodes every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~), so a space is
// "%20", "&" is "%26" and "é" (UTF-8 C3 A9) is "%C3%A9".
std::string Encode(std::string_view text);
std::string EncodeForm(const HttpFormFields& fields);  // "name=value&name=value", both encoded
// A base address from settings and a path: exactly one "/" between them.
std::string Join(std::string_view base, std::string_view path);
// The address's scheme is https (in any letter case, spaces before it ignored).
bool IsHttps(std::string_view url);
}  // namespace Url
