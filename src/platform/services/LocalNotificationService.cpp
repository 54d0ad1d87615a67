/*
 * Keeps scheduled notifications in call order. The delay is only logged, so an entry stays until
 * CancelAll, which logs a line only when something was pending.
 */
#include "platform/services/LocalNotificationService.h"

#include "platform/core/Log.h"

void LocalNotificationService::Schedule(const LocalNotification& notification) {
  Log::Info("NOTIFY", "scheduled in " + std::to_string(notification.delaySeconds) + " s: " + notification.title +
                          " - " + notification.content);
  _pending.push_back(notification);
}

void LocalNotificationService::CancelAll() {
  if (!_pending.empty()) Log::Info("NOTIFY", "cancelled " + std::to_string(_pending.size()) + " pending");
  _pending.clear();
}
