// The game controller's rewarded-video offers: energy, a free match at 0 lives, and the
// revive after the human's death. Every offer passes through the video gate.
#include <algorithm>
#include <string>

#include "common/GameExtension.h"
#include "game/AnalyticsEvents.h"
#include "game/GameManager.h"
#include "game/PopupVideoReward.h"
#include "match/Player.h"
#include "match/ZoneManager.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/AlertController.h"
#include "ui/UIManager.h"

namespace {
using R = VideoRewardCompletedResult;
constexpr const char* kWatchedEnergy = "watched_video_energy";

void OkAlert(const std::string& text, AlertController::Action ok = {}) {
  if (AlertController* alert = AlertController::api()) alert->showAlert(text, std::move(ok));
}

Player* Human() { return ZoneManager::instance ? ZoneManager::instance->myPlayer.get() : nullptr; }
}  // namespace

int GameManager::AddLivesFromVideo() {
  const int added = std::clamp(maxLife - _lifeCount, 0, numLifeWatchvideo);
  if (added > 0) setLifeCount(_lifeCount + added);
  return added;
}

// ---- Energy

void GameManager::checkCanWatchVideoMoreLife() {
  PopupVideoReward* video = PopupVideoReward::api();
  energyVideoOffered = video && video->canViewAds(ViewFor::GetMoreLife);
}

void GameManager::watchVideoToMoreLife() {
  if (AlertController* alert = AlertController::api())
    alert->showAlert("Watch video to receive " + std::to_string(numLifeWatchvideo) + " Energy free",
                     [this] { confirmedWatchVideoMoreLife(); }, true);
}

void GameManager::confirmedWatchVideoMoreLife() {
  AnalyticsEvents::ViewAds(ViewFor::GetMoreLife);
  PopupVideoReward* video = PopupVideoReward::api();
  if (!video) return;
  if (video->canViewAds(ViewFor::GetMoreLife)) {
    if (_lifeCount < maxLife)
      video->showRewardedVideo([this](R r) { onWatchVideoMoreComplete(r); }, ViewFor::GetMoreLife);
    else OkAlert("Full Energy! Max is " + std::to_string(maxLife) + " Energy");
    return;
  }
  if (PopupVideoReward::connectedInternet)
    OkAlert("No rewards video now! Please come back after " +
                GameExtension::convertCountDownTimeToText(video->getTimeWatchAdsCountDown(ViewFor::GetMoreLife)),
            [this] { showPopBuyEnergy(); });
  else OkAlert("No Internet Connection", [this] { showPopBuyEnergy(); });
}

void GameManager::onWatchVideoMoreComplete(R result) {
  PopupVideoReward* video = PopupVideoReward::api();
  if (result != R::Susscess) {
    if (video) {
      video->clearViewHistory(ViewFor::GetMoreLife);
      video->showAdsResultAlert(result, {});
    }
    return;
  }
  const int added = AddLivesFromVideo();
  checkCanWatchVideoMoreLife();
  PlayerPrefs::SetInt(kWatchedEnergy, 1);
  isWatchVideoEnergyFirstTime = true;
  // The lives really added: a player near the cap is not promised more than fitted.
  if (AlertController* alert = AlertController::api())
    alert->showAlertCelebrate("Congratulation! Recieved <color=#1E79D9>" + std::to_string(added) + " Energy</color>",
                              false, false, {}, false, "OK");
}

void GameManager::watchVideoToPlayGame() {
  AnalyticsEvents::ViewAds(ViewFor::GetMoreLife);
  PopupVideoReward* video = PopupVideoReward::api();
  if (video && video->canViewAds(ViewFor::GetMoreLife)) {
    video->showRewardedVideo([this](R r) { onWatchVideoPlayGameComplete(r); }, ViewFor::GetMoreLife);
    return;
  }
  OkAlert(PopupVideoReward::connectedInternet ? "No rewards video now. Please come back later!" : "No Internet Connection");
}

void GameManager::onWatchVideoPlayGameComplete(R result) {
  PopupVideoReward* video = PopupVideoReward::api();
  if (result != R::Susscess) {
    if (video) {
      video->clearViewHistory(ViewFor::GetMoreLife);
      video->showAdsResultAlert(result, {});
    }
    return;
  }
  AddLivesFromVideo();
  Play(false);
  checkCanWatchVideoMoreLife();
}

// ---- Revive

void GameManager::watchVideoToRepawn() {
  UIManager* hub = UIManager::Instance;
  if (hub && !hub->IsRVPanelShown()) return;  // the offer is gone (dismissed or already taken)
  AnalyticsEvents::ViewAds(ViewFor::ExtraLife);
  if (hub) hub->HideRvPanel();  // its countdown stops: no dismiss during the video
  PopupVideoReward* video = PopupVideoReward::api();
  if (!video) {
    killPlayerNow();
    return;
  }
  video->showRewardedVideo([this](R r) { extraLifeRepawn(r); }, ViewFor::ExtraLife);
}

void GameManager::extraLifeRepawn(R result) {
  if (result == R::Susscess) {
    if (Player* human = Human()) human->Respawn();
    return;
  }
  if (PopupVideoReward* video = PopupVideoReward::api()) video->showAdsResultAlert(result, [this] { killPlayerNow(); });
  else killPlayerNow();
}

void GameManager::killPlayerNow() {
  if (Player* human = Human()) human->KillPlayer(true, false);
}

void GameManager::DismissRewardedVideo() {
  killPlayerNow();
  if (UIManager* hub = UIManager::Instance) hub->HideRvPanel();
}
