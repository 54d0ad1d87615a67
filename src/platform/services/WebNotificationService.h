// WebNotificationService: the browser's notifications where the player allows them. A page
// cannot show anything once it is closed, so a notification is shown after its delay only while
// the page stays open (in a background tab, say); permission is asked at the first Schedule and
// nothing is shown without it.
#pragma once

#include "platform/services/NotificationService.h"

class WebNotificationService : public NotificationService {
public:
  void Schedule(const LocalNotification& notification) override;
  void CancelAll() override;
};
