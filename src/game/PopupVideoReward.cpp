/*
 * Runs each rewarded video from request to result and keeps an interstitial ready beside it. Awake
 * restores the waits, probes the connection, hooks up the platform's events and preloads both
 * kinds of ad. canViewAds is the question to ask before an offer and showRewardedVideo starts the
 * video; after that the event handlers only fill lstResult and set flags, and Update decides when
 * Deliver hands the outcome to the stored callback. Only one callback is held at a time, in
 * actionComplete, and it stays set exactly while a result is owed.
 */
#include "game/PopupVideoReward.h"

#include <algorithm>
#include <cmath>

#include "common/BuildSettings.h"
#include "common/LocalDateTime.h"
#include "game/AnalyticsEvents.h"
#include "game/GameConfigData.h"
#include "game/GameManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Services.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/AlertController.h"
#include "ui/PrivatePolicy.h"

namespace {
constexpr const char* kTag = "VIDEO";

// Position of the kind in kAllViewFor, because the enum's own values have gaps: GetMoreLife is 300
// but sits at index 5. A kind left out of that table would give 8, one past the end of _lastUse.
size_t IndexOf(ViewFor kind) {
  return size_t(std::find(kAllViewFor.begin(), kAllViewFor.end(), kind) - kAllViewFor.begin());
}

// The mediation extras of every request: the GDPR applies, with the consent string "1".
AdRequest MediationRequest() { return AdRequest{{{"gdpr", "1"}, {"gdpr_consent", "1"}}}; }

// The stored start of a kind, or none (with a log line when the stored text is damaged).
std::optional<int64_t> StoredStart(ViewFor kind) {
  const std::string key(ToString(kind));
  if (!PlayerPrefs::HasKey(key)) return std::nullopt;
  const std::string text = PlayerPrefs::GetString(key);
  try {
    // stoll stops at the first character that is no digit, so "123abc" yields 123 with used = 3;
    // comparing with the full length of 6 rejects it. Empty or overflowing text throws and ends at
    // the same warning.
    size_t used = 0;
    const int64_t value = std::stoll(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  Log::Warning(kTag, "stored start of " + key + " is not a date number ('" + text + "'): no wait");
  return std::nullopt;
}
}  // namespace

void PopupVideoReward::Awake() {
  _api = this;
  const double now = Clock::MonotonicSeconds();
  const int64_t wallNow = Clock::WallMilliseconds();
  for (ViewFor kind : kAllViewFor) {
    const std::optional<int64_t> start = StoredStart(kind);
    if (!start) continue;
    // A start dated ahead of the wall clock counts as now; the wait left is clamped when read.
    const double elapsed = std::max<double>(0.0, double(wallNow - *start) / 1000.0);
    // This may be negative: with the monotonic clock at 50 s and a start 120 s ago it is −70, and
    // the countdown still finds 50 − (−70) = 120 s waited. That is why an empty optional, not a
    // negative number, marks a kind without a start.
    LastUse(kind) = now - elapsed;
  }
  checkConnection();

  AdsService& ads = Services::Ads();
  ads.Initialize(BuildSettings::Current().adsAppId);
  if (PrivatePolicy::Given()) ReportConsent();
  // The handlers go in before the first requests, so no answer to them is missed; consent given
  // earlier is reported ahead of those requests too.
  ConnectEvents();
  RequestRewarded();
  ads.CreateInterstitial(BuildSettings::Current().interstitialAdUnit);
  RequestInterstitial();
}

void PopupVideoReward::OnDestroy() {
  // The probe's callback and several ad handlers hold this object's pointer, so all of them must
  // be dropped before it goes away.
  if (_probe && http) http->Cancel(_probe);
  _probe = 0;
  Services::Ads().SetRewardedEvents({});
  Services::Ads().SetInterstitialEvents({});
  // A newer instance may have taken _api over in its Awake; then it is left alone.
  if (_api == this) _api = nullptr;
}

void PopupVideoReward::ReportConsent() {
  if (_consentReported) return;
  _consentReported = true;
  Services::Ads().SetConsent(true);
  Services::Analytics().SetConsent(true);
}

void PopupVideoReward::ConnectEvents() {
  AdsService& ads = Services::Ads();
  RewardedAdEvents rewarded;
  rewarded.onLoaded = [] {
    Log::Info(kTag, "rewarded video loaded");
    if (GameManager* game = GameManager::api()) game->checkCanWatchVideoMoreLife();  // the offer may show now
  };
  // With no caller waiting, as in a background preload, the queued failure does not reach anyone:
  // Update returns before looking at _closed, and the next show or return of focus empties the
  // queue.
  rewarded.onFailedToLoad = [this](const std::string& message) {
    Log::Info(kTag, "rewarded video failed to load: " + message);
    lstResult.push_back(VideoRewardCompletedResult::LoadFail);
    _closed = true;
  };
  rewarded.onOpened = [this] { _opened = true; };
  rewarded.onStarted = [] { Log::Info(kTag, "rewarded video started"); };
  // Does not set _closed: the reward comes while the video still covers the game, and Update holds
  // the result until the close. A watched video thus leaves Susscess then Shutdown in the queue,
  // one closed early just Shutdown.
  rewarded.onRewarded = [this](const std::string& type, double amount) {
    Log::Info(kTag, "rewarded: " + type + " x" + std::to_string(amount));
    lstResult.push_back(VideoRewardCompletedResult::Susscess);
  };
  rewarded.onClosed = [this] {
    lstResult.push_back(VideoRewardCompletedResult::Shutdown);
    _closed = true;
  };
  rewarded.onLeftApplication = [] { Log::Info(kTag, "rewarded video left the application"); };
  ads.SetRewardedEvents(std::move(rewarded));

  InterstitialAdEvents interstitial;
  interstitial.onLoaded = [] { Log::Info(kTag, "interstitial loaded"); };
  interstitial.onFailedToLoad = [](const std::string& message) { Log::Info(kTag, "interstitial failed to load: " + message); };
  interstitial.onOpened = [] { Log::Info(kTag, "interstitial opened"); };
  // A shown interstitial is not reused: it is destroyed and a new one created before the next
  // request, which needs an ad to load into.
  interstitial.onClosed = [this] {
    AdsService& platform = Services::Ads();
    platform.DestroyInterstitial();
    platform.CreateInterstitial(BuildSettings::Current().interstitialAdUnit);
    RequestInterstitial();
  };
  interstitial.onLeftApplication = [] { Log::Info(kTag, "interstitial left the application"); };
  ads.SetInterstitialEvents(std::move(interstitial));
}

void PopupVideoReward::checkConnection() {
  const std::string& address = BuildSettings::Current().connectivityProbeAddress;
  if (!http || address.empty()) {
    connectedInternet = true;
    return;
  }
  // A non-zero id means a probe is under way. Until it answers, connectedInternet keeps its last
  // value, so callers act on the previous result.
  if (_probe) return;
  HttpRequest request;
  request.url = address;
  request.connectTimeoutSeconds = 5;
  request.timeoutSeconds = 10;
  _probe = http->Send(std::move(request), [this](const HttpResponse& answer) {
    _probe = 0;
    connectedInternet = answer.Succeeded();
    if (!connectedInternet) Log::Info(kTag, "check connection fail dau tien : " + answer.error);
  });
}

std::optional<double>& PopupVideoReward::LastUse(ViewFor kind) { return _lastUse[IndexOf(kind)]; }
const std::optional<double>& PopupVideoReward::LastUse(ViewFor kind) const { return _lastUse[IndexOf(kind)]; }

int PopupVideoReward::getTimeWatchAdsCountDown(ViewFor viewGet) const {
  const int wait = std::max(0, GameConfigData::viewTimeConfig(viewGet));
  const std::optional<double>& last = LastUse(viewGet);
  if (!last) return 0;
  const double waited = Clock::MonotonicSeconds() - *last;
  // Whole seconds waited are subtracted, so the count reaches 0 only once the full wait has
  // passed: a wait of 300 after 12.7 s gives 288, and after 400 s the −100 is clamped to 0.
  return std::clamp(wait - int(std::floor(waited)), 0, wait);
}

// Not a plain query: a refusal for want of a connection or a video also starts the probe or the
// load that may let a later call pass. A refusal because of the wait starts nothing.
bool PopupVideoReward::canViewAds(ViewFor viewCheck) {
  if (!connectedInternet) {
    checkConnection();  // so a later call may succeed
    return false;
  }
  // An offer with no video to play would only end in "can't load": it is not made.
  if (!Services::Ads().IsRewardedLoaded()) {
    RequestRewarded();
    return false;
  }
  return getTimeWatchAdsCountDown(viewCheck) <= 0;
}

void PopupVideoReward::showRewardedVideo(ResultAction callback, ViewFor viewForType) {
  // Both refusals call back at once, inside this call, and leave the kind's wait and any stored
  // state untouched.
  if (!connectedInternet) {
    checkConnection();
    if (callback) callback(VideoRewardCompletedResult::Nointernetion);
    return;
  }
  AdsService& ads = Services::Ads();
  if (!ads.IsRewardedLoaded()) {
    RequestRewarded();
    if (callback) callback(VideoRewardCompletedResult::LoadFail);
    return;
  }
  lstResult.clear();  // an earlier preload's failure is not this video's result
  _opened = _closed = false;
  _focusAt = -1;
  actionComplete = std::move(callback);
  const double now = Clock::MonotonicSeconds();
  // The wait runs from the show, whatever the outcome. Memory holds monotonic seconds for this
  // run; the store holds wall-clock milliseconds, which still mean something after a restart.
  LastUse(viewForType) = now;
  PlayerPrefs::SetString(std::string(ToString(viewForType)), std::to_string(Clock::WallMilliseconds()));
  isWatchingAds = true;
  _showAt = now;
  if (waiting) waiting->SetActive(true);
  // Comes last, so an event raised during the call already finds the callback, the cleared queue
  // and the flags of this video.
  ads.ShowRewarded();
}

void PopupVideoReward::clearViewHistory(ViewFor viewClear) { LastUse(viewClear).reset(); }

void PopupVideoReward::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) _focusAt = Clock::MonotonicSeconds();
}

void PopupVideoReward::Update() {
  const double now = Clock::MonotonicSeconds();
  // Focus is a second way to a result, for when the close event does not come. It does not look at
  // _closed, and the delay gives late events time to queue; with an empty queue nothing is
  // delivered.
  if (_focusAt >= 0 && now - _focusAt >= kFocusDelaySeconds) {
    _focusAt = -1;
    if (!lstResult.empty()) Deliver();
  }
  if (!actionComplete) return;
  if (_closed && !lstResult.empty()) {
    Deliver();
  } else if (!_opened && _showAt >= 0 && now - _showAt >= kResultTimeoutSeconds) {
    Log::Warning(kTag, "no video came within " + std::to_string(int(kResultTimeoutSeconds)) + " s: load failed");
    lstResult.push_back(VideoRewardCompletedResult::LoadFail);
    Deliver();
  }
}

void PopupVideoReward::Deliver() {
  if (actionComplete) {
    isWatchingAds = false;
    const bool earned =
        std::find(lstResult.begin(), lstResult.end(), VideoRewardCompletedResult::Susscess) != lstResult.end();
    // front() needs a non-empty queue, which every call in Update ensures. The reward is searched
    // for, not read from the front, because its place in the queue depends on the order of events.
    const VideoRewardCompletedResult result = earned ? VideoRewardCompletedResult::Susscess : lstResult.front();
    if (earned) {
      AnalyticsEvents::viewAdsLoadSuccessful();
      RaiseViewAdsCount();
    }
    // The callback is moved out and all state reset before it runs, since it may start another
    // video at once; resetting afterwards would wipe that new show's callback and flags.
    ResultAction done = std::move(actionComplete);
    actionComplete = {};
    _showAt = -1;
    _opened = _closed = false;
    if (!Services::Ads().IsRewardedLoaded()) RequestRewarded();
    if (waiting) waiting->SetActive(false);
    lstResult.clear();
    done(result);
    return;
  }
  // Nobody is waiting: leftover results are simply dropped.
  if (waiting) waiting->SetActive(false);
  lstResult.clear();
}

void PopupVideoReward::RequestRewarded() {
  AdsService& ads = Services::Ads();
  if (ads.IsRewardedLoaded()) return;
  ads.LoadRewarded(BuildSettings::Current().rewardedAdUnit, MediationRequest());
}

void PopupVideoReward::RequestInterstitial() {
  // At chance 0 canShowInterstitialAds can't say yes, so no ad is loaded for nothing.
  if (InterstitialChance() <= 0) return;
  Services::Ads().LoadInterstitial(MediationRequest());
}

std::string PopupVideoReward::ResultText(VideoRewardCompletedResult result) {
  switch (result) {
    case VideoRewardCompletedResult::Nointernetion: return "No Internet connection! Turn on wifi and try again";
    case VideoRewardCompletedResult::LoadFail: return "Can't load Video right now, Try again later";
    case VideoRewardCompletedResult::Shutdown: return "Close ads while showing can't recieve Reward";
    // Susscess lands here: it has no message.
    default: return "";
  }
}

void PopupVideoReward::showAdsResultAlert(VideoRewardCompletedResult resultReceived, std::function<void()> complete) {
  if (resultReceived == VideoRewardCompletedResult::LoadFail) AnalyticsEvents::viewAdsLoadFail();
  AlertController* alert = AlertController::api();
  if (!alert) {
    Log::Warning(kTag, "no alert to show the video's result; going on");
    // The caller's flow hangs on complete, so it runs straight away when no alert can be answered.
    if (complete) complete();
    return;
  }
  alert->showAlert(ResultText(resultReceived), std::move(complete));
}

float PopupVideoReward::InterstitialChance() const {
  const float r = std::clamp(GameConfigData::rateInterstitialAdsConfig(), 0.0f, 1.0f);
  // With a configured rate of 0.4, the chance is 0.4 up to four counted videos and 0.2 from the
  // fifth on.
  return viewAdsCount() < kHalfChanceAfterVideos ? r : r / 2;
}

bool PopupVideoReward::canShowInterstitialAds() {
  AdsService& ads = Services::Ads();
  if (!ads.IsInterstitialLoaded()) RequestInterstitial();
  // Every call draws anew, so ask once per occasion. Loading is checked again because the request
  // above may not have finished.
  return Random::value() < InterstitialChance() && ads.IsInterstitialLoaded();
}

void PopupVideoReward::ShowInterstitialAd() {
  AdsService& ads = Services::Ads();
  if (ads.IsInterstitialLoaded()) ads.ShowInterstitial();
  else RequestInterstitial();
}

int PopupVideoReward::viewAdsCount() const { return PlayerPrefs::GetInt(kFirstDayViewAds, 0); }

void PopupVideoReward::RaiseViewAdsCount() {
  const LocalDateTime today = LocalDateTime::Now();
  // Day, month and year are joined without padding or separators, so day 5 of month 3 starts "53".
  // Whatever writes FirstDayLogin must use the same form, or nothing is counted.
  const std::string day = std::to_string(today.day) + std::to_string(today.month) + std::to_string(today.year);
  if (day != PlayerPrefs::GetString("FirstDayLogin")) return;
  PlayerPrefs::SetInt(kFirstDayViewAds, viewAdsCount() + 1);
}
