/*
 * Records the game's requests and keeps the two loaded flags. A load result sets its flag before
 * firing the event, so a handler that asks whether the ad is loaded, or shows it at once, sees the
 * new state. Showing clears the flag and fires nothing; the opened, rewarded and closed events are
 * left to the test.
 */
#include "platform/services/ScriptedAdsService.h"

void ScriptedAdsService::LoadRewarded(const std::string& unitId, const AdRequest& request) {
  rewardedUnits.push_back(unitId);
  rewardedRequests.push_back(request);
}

void ScriptedAdsService::ShowRewarded() {
  ++rewardedShows;
  rewardedLoaded = false;
}

void ScriptedAdsService::ShowInterstitial() {
  ++interstitialShows;
  interstitialLoaded = false;
}

void ScriptedAdsService::DestroyInterstitial() {
  ++interstitialDestroys;
  interstitialLoaded = false;
}

void ScriptedAdsService::EmitRewardedLoaded() {
  rewardedLoaded = true;
  Fire(_rewardedEvents.onLoaded);
}

void ScriptedAdsService::EmitRewardedFailedToLoad(const std::string& message) {
  rewardedLoaded = false;
  Fire(_rewardedEvents.onFailedToLoad, message);
}

void ScriptedAdsService::EmitInterstitialLoaded() {
  interstitialLoaded = true;
  Fire(_interstitialEvents.onLoaded);
}

void ScriptedAdsService::EmitInterstitialFailedToLoad(const std::string& message) {
  interstitialLoaded = false;
  Fire(_interstitialEvents.onFailedToLoad, message);
}
