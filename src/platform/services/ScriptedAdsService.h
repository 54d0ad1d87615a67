// ScriptedAdsService: the advertising platform for tests. It answers nothing by itself: it
// records what the game asked for, and the test makes the platform's events happen, in any
// order, with the Emit calls (each fires at once, as the frame thread would see it).
#pragma once

#include <string>
#include <vector>

#include "platform/services/AdsService.h"

class ScriptedAdsService : public AdsService {
public:
  void Initialize(const std::string& appId) override { initializedWith.push_back(appId); }
  void SetConsent(bool granted) override { consent.push_back(granted); }
  void LoadRewarded(const std::string& unitId, const AdRequest& request) override;
  bool IsRewardedLoaded() const override { return rewardedLoaded; }
  void ShowRewarded() override;
  void CreateInterstitial(const std::string& unitId) override { interstitialUnits.push_back(unitId); }
  void LoadInterstitial(const AdRequest& request) override { interstitialRequests.push_back(request); }
  bool IsInterstitialLoaded() const override { return interstitialLoaded; }
  void ShowInterstitial() override;
  void DestroyInterstitial() override;

  // What the game asked for.
  std::vector<std::string> initializedWith;
  std::vector<bool> consent;
  std::vector<std::string> rewardedUnits;          // one per rewarded request
  std::vector<AdRequest> rewardedRequests;
  int rewardedShows = 0;
  std::vector<std::string> interstitialUnits;      // one per CreateInterstitial
  std::vector<AdRequest> interstitialRequests;
  int interstitialShows = 0;
  int interstitialDestroys = 0;
  // Platform state the test may set directly; showing uses the loaded ad up.
  bool rewardedLoaded = false;
  bool interstitialLoaded = false;

  // Platform events.
  void EmitRewardedLoaded();  // also sets rewardedLoaded
  void EmitRewardedFailedToLoad(const std::string& message);
  void EmitRewardedOpened() { Fire(_rewardedEvents.onOpened); }
  void EmitRewardedStarted() { Fire(_rewardedEvents.onStarted); }
  void EmitRewarded(const std::string& type = "reward", double amount = 1) { Fire(_rewardedEvents.onRewarded, type, amount); }
  void EmitRewardedClosed() { Fire(_rewardedEvents.onClosed); }
  void EmitRewardedLeftApplication() { Fire(_rewardedEvents.onLeftApplication); }
  void EmitInterstitialLoaded();  // also sets interstitialLoaded
  void EmitInterstitialFailedToLoad(const std::string& message);
  void EmitInterstitialOpened() { Fire(_interstitialEvents.onOpened); }
  void EmitInterstitialClosed() { Fire(_interstitialEvents.onClosed); }
  void EmitInterstitialLeftApplication() { Fire(_interstitialEvents.onLeftApplication); }
};
