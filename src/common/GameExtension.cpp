/*
 * Turns stored numbers and texts into what the game shows or acts on, through static helpers that
 * keep no state of their own. Input that cannot be used gets a fallback: JSON of the wrong kind
 * gives none, an unreadable colour gives white and a bad layer leaves the objects as they were.
 * The store address is built from BuildSettings, which must be filled before it is asked for.
 */
#include "common/GameExtension.h"

#include <cstdlib>

#include "common/BuildSettings.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/services/Services.h"

namespace {
constexpr const char* kTag = "COMMON";

std::string TwoDigits(int64_t value) {
  std::string digits = std::to_string(value);
  if (value < 10) digits.insert(digits.begin(), '0');
  return digits;
}

// Query-string escaping of everything but the unreserved characters.
std::string PercentEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Bytes are taken as unsigned so that c >> 4 stays within 0-15 for text beyond ASCII. A space
  // (0x20) becomes "%20", and each byte of a UTF-8 sequence is escaped by itself.
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void SetLayerTree(Transform& node, int layer) {
  node.gameObject().layer = layer;
  for (Transform* child : node.children()) SetLayerTree(*child, layer);
}
}  // namespace

int64_t GameExtension::convertDateTimeToLong(const LocalDateTime& timeConvert) {
  return timeConvert.ToUnixMilliseconds();
}

LocalDateTime GameExtension::convertLongToDateTime(int64_t time) { return LocalDateTime::FromUnixMilliseconds(time); }

std::string GameExtension::convertCountDownTimeToText(int totalSecond) {
  const int64_t total = totalSecond < 0 ? 0 : totalSecond;
  // Each unit has the larger ones taken out: 90061 gives d = 1 and h = 25 - 24 = 1, so "1d:01";
  // 3661 gives h = 1 and m = 61 - 60 = 1, so "1h:01". The smaller units are then left out of the
  // text.
  const int64_t d = total / 86400;
  const int64_t h = total / 3600 - 24 * d;
  const int64_t m = total / 60 - 60 * (total / 3600);
  const int64_t s = total % 60;
  if (d > 0) return std::to_string(d) + "d:" + TwoDigits(h);
  if (h > 0) return std::to_string(h) + "h:" + TwoDigits(m);
  // Minutes are padded only when zero: 600 reads "10:00" and 59 reads "00:59".
  return (m == 0 ? std::string("00") : std::to_string(m)) + ":" + TwoDigits(s);
}

std::string GameExtension::MoneyLongFormat(int64_t money) {
  std::string digits = std::to_string(money);
  // Negative amounts leave here too, without separators, so the grouping below never meets a minus
  // sign.
  if (money < 1000) return digits;
  std::string grouped;
  // The first group takes the digits left over from whole threes, or three when none are left:
  // 1200000 has 7 digits, so lead is 1; 123456 has 6, so lead is 3.
  const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  grouped.append(digits, 0, lead);
  for (size_t i = lead; i < digits.size(); i += 3) grouped.append(",").append(digits, i, 3);
  return grouped;
}

std::string GameExtension::MoneyLongFormat(int money) { return MoneyLongFormat(int64_t(money)); }

std::optional<Json> GameExtension::convertStringToJson(const std::string& data) {
  auto value = ParseJson(data);
  if (value && value->is_object()) return value;
  return std::nullopt;
}

std::optional<Json> GameExtension::convertStringToJsonToList(const std::string& data) {
  auto value = ParseJson(data);
  if (value && value->is_array()) return value;
  return std::nullopt;
}

std::string GameExtension::getStoreURL() {
  const BuildSettings& settings = BuildSettings::Current();
  if (settings.storeHost.empty()) {
    Log::Warning(kTag, "no store host set: the store page is unknown");
    return "";
  }
  // A missing identifier is only logged; the address is still returned, ending in "id=".
  if (settings.applicationId.empty()) Log::Warning(kTag, "no application identifier set for the store page");
  return "https://" + settings.storeHost + "/store/apps/details?id=" + PercentEncode(settings.applicationId);
}

void GameExtension::checkShowGameNotification(int minTimeLoop, int secondDelay, const std::string& title,
                                              const std::string& content, NotificationIcon notifType) {
  LocalNotification notification;
  notification.title = title;
  notification.content = content;
  notification.delaySeconds = secondDelay > minTimeLoop ? secondDelay : minTimeLoop;
  notification.smallIcon = notifType;
  notification.accent = kNotificationAccent;
  Services::Notifications().Schedule(notification);
}

void GameExtension::ChangeLayers(GameObject& object, const std::string& name) {
  const int layer = Layers::NameToLayer(name);
  if (layer < 0) {
    Log::Warning(kTag, "no layer named '" + name + "'; layers of " + object.name + " unchanged");
    return;
  }
  ChangeLayers(object, layer);
}

void GameExtension::ChangeLayers(GameObject& object, int layer) {
  // Tested before the walk, because SetLayerTree checks nothing and a bad number would reach every
  // descendant.
  if (layer < 0 || layer > 31) {
    Log::Warning(kTag, "layer " + std::to_string(layer) + " is outside 0-31; layers of " + object.name + " unchanged");
    return;
  }
  SetLayerTree(object.transform(), layer);
}

Color GameExtension::ConvertHexStringToColor(const std::string& hexString) {
  // Gives -1 for a pair with a non-hex digit, which no real byte (0-255) can equal. The text must
  // reach at least to at + 1, hence the length tests below.
  auto byte = [&](size_t at) {
    const int high = HexDigit(hexString[at]), low = HexDigit(hexString[at + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
  };
  if (hexString.size() >= 6) {
    const int r = byte(0), g = byte(2), b = byte(4);
    // Only a length of exactly 8 supplies alpha; with 7 characters, or more than 8, the extra ones
    // are ignored. "FF800080" gives the bytes 255, 128, 0 and 128, so red is 1 and alpha about
    // 0.5.
    const int a = hexString.size() == 8 ? byte(6) : 255;
    if (r >= 0 && g >= 0 && b >= 0 && a >= 0) return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  Log::Warning(kTag, "'" + hexString + "' is not a hex colour (RRGGBB or RRGGBBAA); using white");
  return Color::White();
}
