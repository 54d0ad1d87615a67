/*
 * Holds one slot per service, filled on demand. An accessor creates the default on first use and
 * returns that same object until Install replaces it or Reset empties the slot, so a reference or
 * pointer must not be kept across either. Update steps only the slots already filled.
 */
#include "platform/services/Services.h"

#include "platform/services/HeadlessMailService.h"
#include "platform/services/HeadlessUrlService.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/LocalAttributionService.h"
#include "platform/services/LocalNotificationService.h"
#include "platform/services/LocalShareService.h"
#include "platform/services/LocalVibrationService.h"
#include "platform/services/SilentAudioService.h"
#include "platform/services/SimulatedAdsService.h"

namespace {
// The caller names Impl, and Base follows from the slot; the arguments matter only when the slot
// is empty.
template <class Impl, class Base, class... Args>
Base& OrDefault(std::unique_ptr<Base>& slot, Args... args) {
  if (!slot) slot = std::make_unique<Impl>(args...);
  return *slot;
}
}  // namespace

AdsService& Services::Ads() { return OrDefault<SimulatedAdsService>(_ads, SimulatedAdsService::HeadlessTiming()); }
AnalyticsService& Services::Analytics() { return OrDefault<LocalAnalyticsService>(_analytics); }
AttributionService& Services::Attribution() { return OrDefault<LocalAttributionService>(_attribution); }
NotificationService& Services::Notifications() { return OrDefault<LocalNotificationService>(_notifications); }
ShareService& Services::Share() { return OrDefault<LocalShareService>(_share); }
VibrationService& Services::Vibration() { return OrDefault<LocalVibrationService>(_vibration); }
UrlService& Services::Urls() { return OrDefault<HeadlessUrlService>(_urls); }
MailService& Services::Mail() { return OrDefault<HeadlessMailService>(_mail); }
AudioService& Services::Audio() { return OrDefault<SilentAudioService>(_audio); }

// Records and counters held by the services go with them, so the next accessor call starts from a
// fresh default.
void Services::Reset() {
  _ads.reset();
  _analytics.reset();
  _attribution.reset();
  _notifications.reset();
  _share.reset();
  _vibration.reset();
  _urls.reset();
  _mail.reset();
  _audio.reset();
}

void Services::Update(float unscaledSeconds) {
  // Reads the slots directly, since an accessor would create a service nobody has used. The other
  // five services are not stepped.
  if (_ads) _ads->Update(unscaledSeconds);
  if (_analytics) _analytics->Update(unscaledSeconds);
  if (_mail) _mail->Update();
  if (_audio) _audio->Update(unscaledSeconds);
}
