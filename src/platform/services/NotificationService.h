// NotificationService: local notifications the device shows while the game is closed (the
// daily reminder). The large icon is always the app's icon; the small icon is chosen by kind.
#pragma once

#include <string>

#include "platform/core/Math.h"

enum class NotificationIcon { App, Clock };

struct LocalNotification {
  std::string title;
  std::string content;
  int delaySeconds = 0;                      // from the moment it is scheduled
  NotificationIcon smallIcon = NotificationIcon::App;
  Color accent = Color::White();             // tint of the small icon
};

class NotificationService {
public:
  virtual ~NotificationService() = default;
  virtual void Schedule(const LocalNotification& notification) = 0;
  virtual void CancelAll() = 0;  // every notification of the app not yet shown
};
