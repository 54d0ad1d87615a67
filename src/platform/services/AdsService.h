// AdsService: rewarded videos and interstitials from the advertising platform (with its
// mediation), told what to do by the game's video gate.
//
// - Initialize with the game's identifier at the platform, then report consent, connect the
//   events, and request ads. A rewarded video and an interstitial are loaded one at a time;
//   showing one uses it up, and the next must be requested.
// - Events arrive on the frame thread, from Update, never from inside a call of this
//   interface, in the order a device platform reports them: rewarded video loaded (or failed
//   to load), opened, started, rewarded, closed; interstitial loaded (or failed), opened,
//   closed. A video closed early reports closed without rewarded.
// - A spent interstitial is released with DestroyInterstitial and a new one created.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// One ad request; the mediation extras are key/value texts (e.g. the consent flags).
struct AdRequest {
  std::vector<std::pair<std::string, std::string>> extras;
};

struct RewardedAdEvents {
  std::function<void()> onLoaded;
  std::function<void(const std::string& message)> onFailedToLoad;
  std::function<void()> onOpened;
  std::function<void()> onStarted;
  std::function<void(const std::string& type, double amount)> onRewarded;
  std::function<void()> onClosed;
  std::function<void()> onLeftApplication;
};

struct InterstitialAdEvents {
  std::function<void()> onLoaded;
  std::function<void(const std::string& message)> onFailedToLoad;
  std::function<void()> onOpened;
  std::function<void()> onClosed;
  std::function<void()> onLeftApplication;
};

class AdsService {
public:
  virtual ~AdsService() = default;

  virtual void Initialize(const std::string& appId) = 0;
  virtual void SetConsent(bool granted) = 0;  // reported to every mediated network

  void SetRewardedEvents(RewardedAdEvents events) { _rewardedEvents = std::move(events); }
  virtual void LoadRewarded(const std::string& unitId, const AdRequest& request) = 0;
  virtual bool IsRewardedLoaded() const = 0;
  virtual void ShowRewarded() = 0;  // does nothing (but log) when none is loaded

  void SetInterstitialEvents(InterstitialAdEvents events) { _interstitialEvents = std::move(events); }
  virtual void CreateInterstitial(const std::string& unitId) = 0;
  virtual void LoadInterstitial(const AdRequest& request) = 0;
  virtual bool IsInterstitialLoaded() const = 0;
  virtual void ShowInterstitial() = 0;
  virtual void DestroyInterstitial() = 0;

  virtual void Update(float /*unscaledSeconds*/) {}  // once per frame; events come from here

protected:
  RewardedAdEvents _rewardedEvents;
  InterstitialAdEvents _interstitialEvents;

  // Calls a copy: a handler may replace the events (and so destroy the one running).
  template <class F, class... Args>
  static void Fire(const F& event, Args&&... args) {
    if (!event) return;
    F running = event;
    running(std::forward<Args>(args)...);
  }
};
