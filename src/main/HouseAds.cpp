/*
 * Configures the simulated ad platform from the settings file and connects it to the game. Make
 * starts from a timing preset and lets valid settings override it; the presenter then reads the
 * platform's state each frame and passes it to the view, while closing and focus changes travel
 * through callbacks.
 */
#include "main/HouseAds.h"

#include "game/GameManager.h"
#include "game/PopupVideoReward.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/AppData.h"
#include "ui/HouseVideo.h"

namespace {
constexpr float kMaxLoadSeconds = 600;

// Null when another kind of ad service is installed; the presenter then does nothing.
SimulatedAdsService* Platform() { return dynamic_cast<SimulatedAdsService*>(&Services::Ads()); }
}  // namespace

// A missing file, text that does not parse or a bad value is no failure: whatever cannot be used
// leaves the preset timing and fill on.
std::unique_ptr<SimulatedAdsService> HouseAds::Make(bool desktop, const std::string& fileName) {
  SimulatedAdsService::Timing timing =
      desktop ? SimulatedAdsService::DesktopTiming() : SimulatedAdsService::HeadlessTiming();
  bool fill = true;
  if (const auto text = AppData::ReadText(fileName)) {
    const auto json = ParseJson(*text);
    // Points into json, so it is valid only inside this block.
    const Json* house = nullptr;
    if (json && json->is_object())
      if (auto it = json->find("houseAds"); it != json->end()) house = &*it;
    if (house && !house->is_object()) {
      Log::Warning("settings", "\"houseAds\" is not an object: ignored");
      house = nullptr;
    }
    if (house) {
      if (auto it = house->find("fill"); it != house->end()) {
        if (it->is_boolean()) fill = it->get<bool>();
        else Log::Warning("settings", "\"houseAds.fill\" is not true or false: ignored");
      }
      if (auto it = house->find("loadSeconds"); it != house->end()) {
        // Both ends are accepted; 601 or a string gives a warning and keeps the preset.
        if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= kMaxLoadSeconds)
          timing.loadSeconds = it->get<float>();
        else Log::Warning("settings", "\"houseAds.loadSeconds\" is not 0 ... 600 seconds: ignored");
      }
    }
  }
  auto ads = std::make_unique<SimulatedAdsService>(timing);
  ads->SetFill(fill);
  return ads;
}

void HouseAdsPresenter::Awake() {
  SimulatedAdsService* ads = Platform();
  if (!ads) return;
  // The receivers are looked up at each call, so either may be absent when focus changes.
  ads->SetFocusHook([](bool hasFocus) {
    if (GameManager* game = GameManager::api()) game->OnApplicationFocus(hasFocus);
    if (PopupVideoReward* video = PopupVideoReward::api()) video->OnApplicationFocus(hasFocus);
  });
}

void HouseAdsPresenter::Update() {
  SimulatedAdsService* ads = Platform();
  HouseVideo* view = HouseVideo::api();
  if (!ads || !view) return;
  // Set only while empty, so a handler already in place is kept.
  if (!view->onClose) view->onClose = [] {
      if (SimulatedAdsService* platform = Platform()) platform->Close();
    };
  const bool showing = ads->IsShowing();
  // The frame after an ad ends still passes, because _wasShowing is true, and presents showing =
  // false once; later frames return here.
  if (!showing && !_wasShowing) return;  // leaves a spot opened by name (--screen video) alone
  _wasShowing = showing;
  const bool rewarded = ads->IsShowingRewarded();
  view->Present(showing, ads->ShowingSecondsPlayed(), rewarded ? ads->RewardSecondsLeft() : ads->ShowingSecondsLeft(),
                ads->CanClose(), rewarded);
}
