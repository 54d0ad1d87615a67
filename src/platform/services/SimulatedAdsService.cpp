/*
 * Runs a rewarded video and an interstitial as two separate state machines, each a stage plus a
 * countdown in seconds. The load and show calls only check the stage and record a request; Update
 * then does the timed work and fires the events, so no event fires inside the call that asked for
 * it. A refused load or show leaves the stage as it was and logs a warning. The owner has to keep
 * calling Update, since without it nothing loads, opens or closes. Events and focus changes reach
 * the game from inside Update.
 */
#include "platform/services/SimulatedAdsService.h"

#include "platform/core/Log.h"

namespace {
constexpr const char* kTag = "ADS";
}

void SimulatedAdsService::Initialize(const std::string& appId) {
  // Checked only when a load countdown ends, so calling this after a request but before then still
  // lets the ad load.
  _initialized = true;
  Log::Info(kTag, "simulated ads ready for '" + appId + "'");
}

void SimulatedAdsService::SetConsent(bool granted) {
  Log::Info(kTag, std::string("consent ") + (granted ? "granted" : "refused"));
}

void SimulatedAdsService::LoadRewarded(const std::string& unitId, const AdRequest&) {
  if (_rewarded != Stage::None) {
    Log::Warning(kTag, "a rewarded video is already requested or loaded; request ignored");
    return;
  }
  Log::Info(kTag, "rewarded video requested for unit '" + unitId + "'");
  _rewarded = Stage::Loading;
  _rewardedTimer = _timing.loadSeconds;
}

void SimulatedAdsService::ShowRewarded() {
  if (_rewarded != Stage::Loaded) {
    Log::Warning(kTag, "no rewarded video loaded to show");
    return;
  }
  _rewarded = Stage::ShowRequested;
}

void SimulatedAdsService::CreateInterstitial(const std::string& unitId) {
  if (_interstitial != Stage::None) Log::Warning(kTag, "an interstitial exists; it is replaced");
  Log::Info(kTag, "interstitial created for unit '" + unitId + "'");
  _interstitial = Stage::Created;
}

void SimulatedAdsService::LoadInterstitial(const AdRequest&) {
  // Only Created may load. A failed load returns to Created and can be retried as it is, while a
  // closed interstitial is Spent and needs CreateInterstitial first.
  if (_interstitial != Stage::Created) {
    Log::Warning(kTag, _interstitial == Stage::None || _interstitial == Stage::Spent
                           ? "no fresh interstitial to load: create one first"
                           : "the interstitial is already requested or loaded");
    return;
  }
  _interstitial = Stage::Loading;
  _interstitialTimer = _timing.loadSeconds;
}

void SimulatedAdsService::ShowInterstitial() {
  if (_interstitial != Stage::Loaded) {
    Log::Warning(kTag, "no interstitial loaded to show");
    return;
  }
  _interstitial = Stage::ShowRequested;
}

void SimulatedAdsService::DestroyInterstitial() { _interstitial = Stage::None; }

void SimulatedAdsService::Skip() {
  if (_rewarded == Stage::Playing) _skip = true;
}

bool SimulatedAdsService::IsShowing() const {
  return _rewarded == Stage::Playing || _rewarded == Stage::Rewarded || _interstitial == Stage::Playing;
}

float SimulatedAdsService::ShowingSecondsLeft() const {
  // The timer of a playing video runs only to the reward, so the closing time is added: with
  // DesktopTiming and 2 s left to the reward, 2 + 0.5 = 2.5.
  if (_rewarded == Stage::Playing) return _rewardedTimer + _timing.closeSeconds;
  if (_rewarded == Stage::Rewarded) return _rewardedTimer;
  if (_interstitial == Stage::Playing) return _interstitialTimer;
  return 0;
}

float SimulatedAdsService::ShowingSecondsPlayed() const {
  if (_rewarded == Stage::Playing) return _timing.videoSeconds - _rewardedTimer;
  // The timer was restarted for the closing stage: with 0.2 s of it left, 5 + 0.5 - 0.2 = 5.3 s
  // played.
  if (_rewarded == Stage::Rewarded) return _timing.videoSeconds + _timing.closeSeconds - _rewardedTimer;
  if (_interstitial == Stage::Playing) return _timing.interstitialSeconds - _interstitialTimer;
  return 0;
}

float SimulatedAdsService::RewardSecondsLeft() const { return _rewarded == Stage::Playing ? _rewardedTimer : 0; }

bool SimulatedAdsService::CanClose() const {
  if (_rewarded == Stage::Rewarded) return true;
  // With DesktopTiming a video can be closed from 3 s played, when its timer is down to 2; a
  // skipAfterSeconds of 0 keeps the close button away until the reward.
  if (_rewarded == Stage::Playing)
    return _timing.skipAfterSeconds > 0 && ShowingSecondsPlayed() >= _timing.skipAfterSeconds;
  return false;
}

void SimulatedAdsService::Close() {
  if (!CanClose()) return;
  if (_rewarded == Stage::Playing) _skip = true;
  else _rewardedTimer = 0;  // the reward is in: the close comes at the next step
}

void SimulatedAdsService::Focus(bool hasFocus) {
  if (_focusHook) {
    // Calls a copy, so a hook that replaces itself through SetFocusHook does not destroy the
    // function while it runs.
    auto hook = _focusHook;
    hook(hasFocus);
  }
}

void SimulatedAdsService::Update(float unscaledSeconds) {
  StepRewarded(unscaledSeconds);
  StepInterstitial(unscaledSeconds);
}

// At most one stage change per frame, and each event after its state change, so a handler
// that calls back into the service (request the next video from "closed") sees it settled.
void SimulatedAdsService::StepRewarded(float seconds) {
  switch (_rewarded) {
    case Stage::Loading:
      _rewardedTimer -= seconds;
      if (_rewardedTimer > 0) return;
      if (!_initialized || !_fill) {
        _rewarded = Stage::None;
        Fire(_rewardedEvents.onFailedToLoad, std::string(_initialized ? "no fill" : "not initialized"));
        return;
      }
      _rewarded = Stage::Loaded;
      Fire(_rewardedEvents.onLoaded);
      return;
    case Stage::ShowRequested:
      _rewarded = Stage::Playing;
      _rewardedTimer = _timing.videoSeconds;
      // The skipped branch below leaves the flag set, so without this reset the next video would
      // close on its first step.
      _skip = false;
      // Focus is lost before the opened event and comes back after the closed one.
      Focus(false);
      Fire(_rewardedEvents.onOpened);
      Fire(_rewardedEvents.onStarted);
      return;
    case Stage::Playing:
      _rewardedTimer -= seconds;
      // Tested before the timer, so a skip wins even in the frame where the video would have
      // ended, and no reward is given.
      if (_skip) {
        _rewarded = Stage::None;
        Fire(_rewardedEvents.onClosed);
        Focus(true);
        return;
      }
      if (_rewardedTimer > 0) return;
      _rewarded = Stage::Rewarded;
      _rewardedTimer = _timing.closeSeconds;
      Fire(_rewardedEvents.onRewarded, std::string("reward"), 1.0);
      return;
    case Stage::Rewarded:
      _rewardedTimer -= seconds;
      if (_rewardedTimer > 0) return;
      _rewarded = Stage::None;
      Fire(_rewardedEvents.onClosed);
      Focus(true);
      return;
    default:
      return;
  }
}

void SimulatedAdsService::StepInterstitial(float seconds) {
  switch (_interstitial) {
    case Stage::Loading:
      _interstitialTimer -= seconds;
      if (_interstitialTimer > 0) return;
      if (!_initialized || !_fill) {
        _interstitial = Stage::Created;
        Fire(_interstitialEvents.onFailedToLoad, std::string(_initialized ? "no fill" : "not initialized"));
        return;
      }
      _interstitial = Stage::Loaded;
      Fire(_interstitialEvents.onLoaded);
      return;
    case Stage::ShowRequested:
      _interstitial = Stage::Playing;
      _interstitialTimer = _timing.interstitialSeconds;
      Focus(false);
      Fire(_interstitialEvents.onOpened);
      return;
    case Stage::Playing:
      _interstitialTimer -= seconds;
      if (_interstitialTimer > 0) return;
      _interstitial = Stage::Spent;
      Fire(_interstitialEvents.onClosed);
      Focus(true);
      return;
    default:
      return;
  }
}
