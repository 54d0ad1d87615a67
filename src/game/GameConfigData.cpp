/*
 * Holds the advertising waits and the interstitial chance, and fetches newer values from the web
 * server. OnEnable starts one coroutine that requests the settings, retries within limits, passes
 * the text through ApplyDocument to updateAdsConfig, and at the end destroys the component. The
 * values live in gAds, outside the component, so the getters keep answering afterwards with what
 * was fetched or with the built-in defaults.
 */
#include "game/GameConfigData.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>

#include "common/BuildSettings.h"
#include "platform/core/FloatText.h"
#include "platform/core/Log.h"
#include "platform/net/Url.h"
#include "platform/scene/Scene.h"

namespace {
constexpr const char* kTag = "CONFIG";
constexpr float kDefaultInterstitialChance = 0.5f;

struct AdsConfig {
  std::array<int, kAllViewFor.size()> waits{};
  float interstitial = kDefaultInterstitialChance;
  AdsConfig() {
    // Each kind's enum value doubles as its default wait in seconds, so renumbering ViewFor
    // changes the waits.
    for (size_t i = 0; i < kAllViewFor.size(); ++i) waits[i] = int(kAllViewFor[i]);
  }
};
AdsConfig gAds;

// The kind must be listed in kAllViewFor; for one that is not, this gives the array's size, which
// is no valid slot.
size_t IndexOf(ViewFor kind) {
  return size_t(std::find(kAllViewFor.begin(), kAllViewFor.end(), kind) - kAllViewFor.begin());
}

// A whole number written as a JSON integer, or as text holding one.
std::optional<long long> WholeNumber(const nlohmann::ordered_json& value) {
  if (value.is_number_integer()) {
    // Capped before the cast, since a larger unsigned value would turn negative as a long long.
    if (value.is_number_unsigned()) return (long long)std::min<unsigned long long>(value.get<unsigned long long>(), LLONG_MAX);
    return value.get<long long>();
  }
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  long long n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The number must take up the whole text: "30" gives 30, "30s" gives none.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// The value's text read as a number ("0.3" or 0.3); none for anything else.
std::optional<float> Number(const nlohmann::ordered_json& value) {
  if (value.is_number()) return value.get<float>();
  if (!value.is_string()) return std::nullopt;
  return FloatText::Parse(value.get_ref<const std::string&>());
}

const std::string& WebServer() { return BuildSettings::Current().webServerAddress; }
}  // namespace

int GameConfigData::viewTimeConfig(ViewFor kind) { return gAds.waits[IndexOf(kind)]; }
float GameConfigData::rateInterstitialAdsConfig() { return gAds.interstitial; }

void GameConfigData::ResetAdsConfig() {
  gAds = AdsConfig{};
  _tries = 0;
}

// Entries are applied one by one in document order. With 30, then "x", then 5 for three settable
// kinds, the 30 stays, "x" ends the call, and neither the 5 nor the chance is applied.
bool GameConfigData::updateAdsConfig(const nlohmann::ordered_json& rewardConfig, float interstitialConfig) {
  for (const auto& [key, value] : rewardConfig.items()) {
    const std::optional<ViewFor> kind = ViewForNamed(key);
    if (!kind || !IsRemotelySet(*kind)) continue;
    const std::optional<long long> seconds = WholeNumber(value);
    if (!seconds) {
      Log::Warning(kTag, "wait of " + key + " is not a whole number of seconds: the rest is not applied");
      return false;
    }
    if (*seconds < 0) Log::Warning(kTag, "wait of " + key + " is negative: 0 s");
    gAds.waits[IndexOf(*kind)] = int(std::clamp<long long>(*seconds, 0, INT_MAX));
  }
  if (!(interstitialConfig >= 0.0f && interstitialConfig <= 1.0f))
    Log::Warning(kTag, "interstitial chance " + std::to_string(interstitialConfig) + " is outside 0..1: clamped");
  // NaN fails both comparisons above and is taken as 0 here: never more interstitials.
  gAds.interstitial = interstitialConfig >= 0.0f ? std::min(interstitialConfig, 1.0f) : 0.0f;
  return true;
}

bool GameConfigData::ApplyDocument(const std::string& text) {
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Warning(kTag, "settings document is not a JSON object: nothing applied");
    return false;
  }
  const auto ads = doc.find("ads_config");
  if (ads == doc.end() || !ads->is_object()) {
    Log::Warning(kTag, "settings document has no \"ads_config\" object: nothing applied");
    return false;
  }
  const auto chance = doc.find("interstitial_ads");
  // Read before any wait is changed, so a document without a usable chance leaves all values as
  // they were.
  const std::optional<float> interstitial = chance == doc.end() ? std::nullopt : Number(*chance);
  if (!interstitial) {
    Log::Warning(kTag, "settings document has no numeric \"interstitial_ads\": nothing applied");
    return false;
  }
  return updateAdsConfig(*ads, *interstitial);
}

void GameConfigData::OnEnable() {
  if (_started) return;
  _started = true;
  reTryLoadConfig(false);
}

void GameConfigData::OnDestroy() {
  if (_inFlight && http) http->Cancel(_inFlight);
  _inFlight = 0;
}

void GameConfigData::reTryLoadConfig(bool isWaiting) { StartCoroutine(getGameConfigData(isWaiting)); }

Routine GameConfigData::Request(std::string url, std::shared_ptr<HttpResponse> answer) {
  // The callback shares ownership of answer and done, so it can still write to them if the
  // coroutine is gone by then.
  auto done = std::make_shared<bool>(false);
  HttpRequest get;
  get.url = std::move(url);
  get.connectTimeoutSeconds = 5;
  get.timeoutSeconds = 10;
  _inFlight = http->Send(std::move(get), [answer, done](const HttpResponse& r) {
    *answer = r;
    *done = true;
  });
  // Named, not a temporary in the co_await: g++ 12 destroys a lambda temporary there twice.
  std::function<bool()> answered = [done] { return *done; };
  co_await WaitUntil(answered);
  _inFlight = 0;
}

Routine GameConfigData::getGameConfigData(bool isWaiting) {
  if (!http || WebServer().empty()) {
    Log::Info(kTag, "no web server address: the built-in advertising values hold");
    scene().Destroy(this);
    co_return;
  }
  auto answer = std::make_shared<HttpResponse>();
  for (;;) {
    if (isWaiting) {
      // For a first delay d the waits are d, 2d, 4d and so on, up to kMaxRetrySeconds.
      _retryDelay = _retryDelay <= 0 ? kFirstRetrySeconds : std::min(_retryDelay * 2, kMaxRetrySeconds);
      co_await WaitRealtime(_retryDelay);
    }
    ++_tries;
    co_await Request(Url::Join(WebServer(), "/VantrelConfig.txt"), answer);
    if (answer->Succeeded()) {
      // The result is not looked at: a document that arrives but is refused is not fetched again.
      ApplyDocument(answer->body);
      break;
    }
    Log::Warning(kTag, "settings fetch failed: " + answer->error);
    const std::string& probe = BuildSettings::Current().connectivityProbeAddress;
    if (!probe.empty()) {
      // The probe overwrites answer, so the settings error has to be logged before this. If the
      // probe fails too, the connection is taken as down and the loop ends; if it succeeds, the
      // settings are tried again after a wait.
      co_await Request(probe, answer);
      if (!answer->Succeeded()) {
        Log::Warning(kTag, "coundn't load config file");
        break;
      }
    }
    if (_tries >= kMaxTries) {
      Log::Warning(kTag, "coundn't load config file after " + std::to_string(_tries) + " tries this run");
      break;
    }
    isWaiting = true;
  }
  scene().Destroy(this);
}
