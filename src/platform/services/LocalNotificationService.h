// LocalNotificationService: desktop and headless notifications. There is no tray to show
// them in, so a scheduled notification is logged (Info, "NOTIFY") and kept in Pending() until
// cancelled; tests read the records from there.
#pragma once

#include <vector>

#include "platform/services/NotificationService.h"

class LocalNotificationService : public NotificationService {
public:
  void Schedule(const LocalNotification& notification) override;
  void CancelAll() override;

  const std::vector<LocalNotification>& Pending() const { return _pending; }  // oldest first

private:
  std::vector<LocalNotification> _pending;
};
