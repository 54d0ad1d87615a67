// Services: the device services the game reaches (ads, analytics, attribution, notifications,
// share sheet, vibration, open-URL, mail, audio), one implementation of each at a time.
//
// main/ installs the desktop, headless or test implementations before the game scene loads;
// until something is installed each accessor hands out the headless one, so the game never
// meets a missing service. Install returns the installed object, for tests to read back.
//
//   auto* notes = Services::Install(std::make_unique<LocalNotificationService>());
//   Services::Notifications().Schedule(...);   // notes->Pending() now holds it
#pragma once

#include <memory>
#include <type_traits>

#include "platform/services/AdsService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AttributionService.h"
#include "platform/services/AudioService.h"
#include "platform/services/MailService.h"
#include "platform/services/NotificationService.h"
#include "platform/services/ShareService.h"
#include "platform/services/UrlService.h"
#include "platform/services/VibrationService.h"

class Services {
public:
  static AdsService& Ads();
  static AnalyticsService& Analytics();
  static AttributionService& Attribution();
  static NotificationService& Notifications();
  static ShareService& Share();
  static VibrationService& Vibration();
  static UrlService& Urls();
  static MailService& Mail();
  static AudioService& Audio();

  template <class T>
  static T* Install(std::unique_ptr<T> service) {
    T* raw = service.get();
    if constexpr (std::is_base_of_v<AdsService, T>) Set(_ads, std::move(service));
    else if constexpr (std::is_base_of_v<AnalyticsService, T>) Set(_analytics, std::move(service));
    else if constexpr (std::is_base_of_v<AttributionService, T>) Set(_attribution, std::move(service));
    else if constexpr (std::is_base_of_v<NotificationService, T>) Set(_notifications, std::move(service));
    else if constexpr (std::is_base_of_v<ShareService, T>) Set(_share, std::move(service));
    else if constexpr (std::is_base_of_v<VibrationService, T>) Set(_vibration, std::move(service));
    else if constexpr (std::is_base_of_v<UrlService, T>) Set(_urls, std::move(service));
    else if constexpr (std::is_base_of_v<MailService, T>) Set(_mail, std::move(service));
    else if constexpr (std::is_base_of_v<AudioService, T>) Set(_audio, std::move(service));
    else static_assert(!sizeof(T), "Services::Install: T is not one of the service interfaces");
    return raw;
  }
  static void Reset();  // drops every installed service (the headless ones come back on use)

  static void Update(float unscaledSeconds);  // once per frame: ads, analytics and mail answers, audio

private:
  template <class Base, class T>
  static void Set(std::unique_ptr<Base>& slot, std::unique_ptr<T> service) { slot = std::move(service); }

  static inline std::unique_ptr<AdsService> _ads;
  static inline std::unique_ptr<AnalyticsService> _analytics;
  static inline std::unique_ptr<AttributionService> _attribution;
  static inline std::unique_ptr<NotificationService> _notifications;
  static inline std::unique_ptr<ShareService> _share;
  static inline std::unique_ptr<VibrationService> _vibration;
  static inline std::unique_ptr<UrlService> _urls;
  static inline std::unique_ptr<MailService> _mail;
  static inline std::unique_ptr<AudioService> _audio;
};
