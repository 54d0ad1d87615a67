// GameConfigData: the remote settings. Fetches "/VantrelConfig.txt" from the game's web
// server once per run and applies it to the advertising values (video waits per kind, the
// interstitial chance), which live here, shared by the run, for the video gate to read.
//
// - Document: {"ads_config": {"<ViewFor name>": seconds, ...}, "interstitial_ads": 0..1}.
//   Kind names are compared without regard to letter case; other keys and kinds whose wait
//   is not remote are ignored. A missing or mistyped key applies nothing; a known kind with
//   a non-integer wait ends the application there (kinds listed before it stay applied, the
//   chance keeps its value). Waits are clamped to >= 0 s, the chance to 0 ... 1.
// - A fetch error while the device is online (the connectivity probe answers) is retried
//   after 2 s, doubling up to 60 s, at most kMaxTries fetches per run; an offline device (the
//   probe fails too) ends the attempts. Without a probe address the device counts as online.
// - The component removes itself once done. Without a web server address or an HTTP client
//   nothing is fetched and the defaults hold (each kind's value, chance 0.5).
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/ViewFor.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Component.h"

class GameConfigData : public Component {
public:
  static constexpr int kMaxTries = 10;            // fetches per run
  static constexpr float kFirstRetrySeconds = 2;  // doubled after each failure ...
  static constexpr float kMaxRetrySeconds = 60;   // ... up to this
  static inline HttpClient* http = nullptr;       // set and polled by the composition root

  void OnEnable() override;   // the first enable starts the fetch
  void OnDestroy() override;  // cancels a request in flight

  Routine getGameConfigData(bool isWaiting);
  void reTryLoadConfig(bool isWaiting);

  // Applies one fetched document; false (with a log line) when part or all of it was refused.
  static bool ApplyDocument(const std::string& text);
  // Waits of the remotely set kinds from `rewardConfig` (document order), then the chance.
  // Stops at the first known kind whose value is not a whole number: false.
  static bool updateAdsConfig(const nlohmann::ordered_json& rewardConfig, float interstitialConfig);

  // The values the video gate reads.
  static int viewTimeConfig(ViewFor kind);  // seconds
  static float rateInterstitialAdsConfig();
  static void ResetAdsConfig();  // the defaults again, and a fresh count of tries (tests)
  static int TriesThisRun() { return _tries; }

private:
  Routine Request(std::string url, std::shared_ptr<HttpResponse> answer);

  bool _started = false;
  float _retryDelay = 0;
  HttpRequestId _inFlight = 0;
  static inline int _tries = 0;
};
