// SimulatedAdsService: the advertising platform of desktop, web and headless builds, where no
// ad network is reachable. It plays a sponsor screen instead of a video and reports the same
// events, in the same order, as a device platform; everything advances in Update, one step
// per frame at most, so a fixed frame time gives the same event frames on every run.
//
// A rewarded video: requested -> loaded after loadSeconds -> ShowRewarded -> next frame
// opened + started (the app loses focus) -> after videoSeconds rewarded -> after closeSeconds
// closed (the app regains focus). Skip() closes a playing video before its reward.
// An interstitial: created -> requested -> loaded -> shown -> opened -> closed after
// interstitialSeconds; it is then spent.
#pragma once

#include <functional>
#include <string>

#include "platform/services/AdsService.h"

class SimulatedAdsService : public AdsService {
public:
  struct Timing {
    float loadSeconds;          // request to loaded
    float videoSeconds;         // opened to rewarded: how long the sponsor screen plays
    float closeSeconds;         // rewarded to closed
    float interstitialSeconds;  // opened to closed
    float skipAfterSeconds = 0; // of a playing video: from then on the close button closes it early (0: never)
  };
  static constexpr Timing DesktopTiming() { return {1.0f, 5.0f, 0.5f, 3.0f, 3.0f}; }
  static constexpr Timing HeadlessTiming() { return {0, 0, 0, 0, 0}; }  // one event step per frame

  explicit SimulatedAdsService(Timing timing = DesktopTiming()) : _timing(timing) {}

  void Initialize(const std::string& appId) override;
  void SetConsent(bool granted) override;
  void LoadRewarded(const std::string& unitId, const AdRequest& request) override;
  bool IsRewardedLoaded() const override { return _rewarded == Stage::Loaded; }
  void ShowRewarded() override;
  void CreateInterstitial(const std::string& unitId) override;
  void LoadInterstitial(const AdRequest& request) override;
  bool IsInterstitialLoaded() const override { return _interstitial == Stage::Loaded; }
  void ShowInterstitial() override;
  void DestroyInterstitial() override;
  void Update(float unscaledSeconds) override;

  // Simulation controls.
  void SetFill(bool fill) { _fill = fill; }  // false: every request fails to load ("no fill")
  void Skip();                               // the player closes the playing video early
  bool IsShowing() const;                    // a sponsor screen covers the game
  bool IsShowingRewarded() const { return _rewarded == Stage::Playing || _rewarded == Stage::Rewarded; }
  float ShowingSecondsLeft() const;          // of the playing video or interstitial
  float ShowingSecondsPlayed() const;        // since the sponsor screen opened
  float RewardSecondsLeft() const;           // of the playing video, until its reward (0 once earned)
  const Timing& timing() const { return _timing; }
  bool Fill() const { return _fill; }
  bool CanClose() const;                     // the close button may show: a skip or the end
  void Close();                              // the close button: skip, or end a rewarded video now
  // Told false when a screen opens and true when it closes, as the app's focus would be.
  void SetFocusHook(std::function<void(bool hasFocus)> hook) { _focusHook = std::move(hook); }

private:
  enum class Stage { None, Created, Loading, Loaded, ShowRequested, Playing, Rewarded, Spent };
  void StepRewarded(float seconds);
  void StepInterstitial(float seconds);
  void Focus(bool hasFocus);

  Timing _timing;
  bool _initialized = false;
  bool _fill = true;
  bool _skip = false;
  Stage _rewarded = Stage::None;
  float _rewardedTimer = 0;  // seconds left in the current stage
  Stage _interstitial = Stage::None;
  float _interstitialTimer = 0;
  std::function<void(bool)> _focusHook;
};
