// GameExtension: date numbers, countdown and money texts, JSON text to values, the store page
// address, the reminder notification, drawing layers and hex colours.
//
// Date numbers: every date the game stores is a signed count of milliseconds since
// 1970-01-01 00:00 UTC, kept as decimal text. A local date-time converts to the moment it
// names in the device's zone and back, so a stored local midnight reads back as the same
// midnight in any zone, in summer and in winter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/LocalDateTime.h"
#include "platform/core/Json.h"
#include "platform/core/Math.h"
#include "platform/services/NotificationService.h"

class GameObject;

class GameExtension {
public:
  static int64_t convertDateTimeToLong(const LocalDateTime& timeConvert);  // milliseconds
  static LocalDateTime convertLongToDateTime(int64_t time);                // milliseconds

  // "1d:01" from a day on, "1h:01" from an hour on, else "1:05" / "00:05". Negative is 00:00.
  static std::string convertCountDownTimeToText(int totalSecond);
  static std::string MoneyLongFormat(int64_t money);  // "999", "1,000", "1,200,000"
  static std::string MoneyLongFormat(int money);

  static std::optional<Json> convertStringToJson(const std::string& data);        // an object, or none
  static std::optional<Json> convertStringToJsonToList(const std::string& data);  // an array, or none

  // The store's details page of this app: "https://" + store host + "/store/apps/details?id="
  // + the app identifier (BuildSettings). Empty, with a log line, while no store host is set.
  static std::string getStoreURL();

  // One local notification after max(secondDelay, minTimeLoop) seconds, with the app icon,
  // the given small icon and the game's accent colour. Earlier ones are the caller's to cancel.
  static void checkShowGameNotification(int minTimeLoop, int secondDelay, const std::string& title,
                                        const std::string& content, NotificationIcon notifType);
  static constexpr Color kNotificationAccent{0, 0.6f, 1, 1};

  // Sets the drawing layer of the object and of all its descendants. An unknown name or a
  // number outside 0-31 changes nothing (log line).
  static void ChangeLayers(GameObject& object, const std::string& name);
  static void ChangeLayers(GameObject& object, int layer);

  // "RRGGBB" or "RRGGBBAA" (any letter case), each byte / 255; alpha 1 unless 8 characters.
  // A text shorter than 6 characters or with a non-hex digit gives white, with a log line.
  static Color ConvertHexStringToColor(const std::string& hexString);
};
