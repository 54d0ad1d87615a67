// PopupVideoReward: the one gate every rewarded-video offer passes (static accessor api), and
// the judge of when an interstitial shows.
//
// - Waits: each kind of offer (ViewFor) may be shown again viewTimeConfig(kind) seconds (the
//   remote settings' value) after its last start. The start is kept in the store under the
//   kind's name as a date number; at creation the wait left is taken from it and the wall
//   clock, clamped to 0 ... the kind's wait (a start dated in the future counts as now), and
//   from then on the monotonic clock counts, so changing the phone's clock changes nothing.
// - An offer is made only with a video loaded at the platform (else one is requested).
// - Online: the last connectivity probe answered (no probe address: online). An offline gate
//   offers nothing and probes again when asked.
// - Results: the platform's events only queue results; one result per video reaches the
//   caller on the frame thread (Susscess when any queued result is a reward, else the first)
//   when the video closes, when focus returns (0.25 s later), or kResultTimeoutSeconds after
//   the show when no video opened by then (LoadFail), so a caller never waits for ever.
//   Results queued before a show (a background preload's failure) are dropped at the show.
// - Consent is reported to the ad platform once the consent panel was accepted (ReportConsent),
//   at creation when it was accepted on an earlier run.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/VideoRewardCompletedResult.h"
#include "game/ViewFor.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class PopupVideoReward : public Component {
public:
  using ResultAction = std::function<void(VideoRewardCompletedResult)>;
  static constexpr float kResultTimeoutSeconds = 5;  // show to "opened", at most
  static constexpr float kFocusDelaySeconds = 0.25f;
  static constexpr int kHalfChanceAfterVideos = 5;   // first-day videos that halve interstitials
  static inline const std::string kFirstDayViewAds = "first_day_view_ads";

  static PopupVideoReward* api() { return _api; }
  static inline bool connectedInternet = false;
  static inline HttpClient* http = nullptr;  // the probe's client; none: the device counts as online

  bool isWatchingAds = false;
  ResultAction actionComplete;
  std::vector<VideoRewardCompletedResult> lstResult;
  Ref<GameObject> waiting;  // the waiting indicator, shown from a show until its result

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  bool canViewAds(ViewFor viewCheck);
  int getTimeWatchAdsCountDown(ViewFor viewGet) const;  // seconds, 0 ... the kind's wait
  void showRewardedVideo(ResultAction callback, ViewFor viewForType);
  void clearViewHistory(ViewFor viewClear);
  void showAdsResultAlert(VideoRewardCompletedResult resultReceived, std::function<void()> complete);
  static std::string ResultText(VideoRewardCompletedResult result);

  bool canShowInterstitialAds();
  void ShowInterstitialAd();
  float InterstitialChance() const;  // 0 ... 1

  int viewAdsCount() const;  // rewarded videos completed on the first day
  void RaiseViewAdsCount();  // one more, when today is the first day

  void ReportConsent();  // the consent panel was accepted
  void OnApplicationFocus(bool hasFocus);
  void checkConnection();  // a connectivity probe (one at a time)

private:
  void RequestRewarded();
  void RequestInterstitial();
  void ConnectEvents();
  void Deliver();
  std::optional<double>& LastUse(ViewFor kind);
  const std::optional<double>& LastUse(ViewFor kind) const;

  static inline PopupVideoReward* _api = nullptr;
  std::array<std::optional<double>, kAllViewFor.size()> _lastUse{};  // monotonic seconds of the last start
  bool _consentReported = false;
  bool _showPending = false;   // a show waits for a video to load
  bool _opened = false;        // the current video covers the game
  bool _closed = false;        // the current video closed (or failed): deliver next frame
  double _showAt = -1;         // monotonic seconds of the show; < 0: none waiting
  double _focusAt = -1;        // monotonic seconds focus came back; < 0: not pending
  HttpRequestId _probe = 0;
};
