// VideoGateFixture: the game scene with an ad platform the test drives (ScriptedAdsService),
// a rewarded video loaded, and a helper that records what each offer's caller was told.
#pragma once

#include <optional>
#include <vector>

#include "common/BuildSettings.h"
#include "game/GameServicesFixture.h"
#include "game/PopupVideoReward.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/services/ScriptedAdsService.h"

class VideoGateFixture : public GameServicesFixture {
public:
  void BeforeScene() override {
    ads = Services::Install(std::make_unique<ScriptedAdsService>());
    ads->rewardedLoaded = true;
  }
  void TearDown() override {
    PopupVideoReward::http = nullptr;
    BuildSettings::Current().connectivityProbeAddress.clear();
    GameServicesFixture::TearDown();
  }
  PopupVideoReward& gate() { return *PopupVideoReward::api(); }

  // The device goes offline: the connectivity probe, through `probe`, cannot reach its address.
  static constexpr const char* kProbeAddress = "http://probe.test/health";
  void GoOffline(FakeHttpClient& probe) {
    BuildSettings::Current().connectivityProbeAddress = kProbeAddress;
    PopupVideoReward::http = &probe;
    probe.QueueAnswer(kProbeAddress, HttpResponse::Failed(HttpFailure::Connect, "unreachable"));
    gate().checkConnection();
    probe.Poll();
  }

  // A show whose results land in `results`.
  void Show(ViewFor kind) {
    gate().showRewardedVideo([this](VideoRewardCompletedResult r) { results.push_back(r); }, kind);
  }
  // The platform plays the video to its end: opened, started, rewarded, closed.
  void PlayToTheEnd() {
    ads->EmitRewardedOpened();
    ads->EmitRewardedStarted();
    ads->EmitRewarded();
    ads->EmitRewardedClosed();
    ads->rewardedLoaded = true;  // the next one is ready at once
  }

  ScriptedAdsService* ads = nullptr;
  std::vector<VideoRewardCompletedResult> results;
};
