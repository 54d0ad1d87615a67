// The game controller's rewarded-video offers: energy, a free match at 0 lives, the revive
// after the human's death, and the gift (free every timeCountDownFreeGift seconds, else by
// video). Every offer passes through the video gate.
#include <algorithm>
#include <string>

#include "common/GameExtension.h"
#include "game/AnalyticsEvents.h"
#include "game/GameManager.h"
#include "game/PopupVideoReward.h"
#include "match/Player.h"
#include "match/ZoneManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "ui/AlertController.h"
#include "ui/TimeCountDownController.h"
#include "ui/UIManager.h"

namespace {
using R = VideoRewardCompletedResult;
constexpr const char* kWatchedEnergy = "watched_video_energy";

// Without an alert controller nothing is shown and `ok` is dropped, so nothing vital may depend on
// it running.
void OkAlert(const std::string& text, AlertController::Action ok = {}) {
  if (AlertController* alert = AlertController::api()) alert->showAlert(text, std::move(ok));
}

// Null before a ZoneManager exists or while it holds no human, so callers test the result before
// use.
Player* Human() { return ZoneManager::instance ? ZoneManager::instance->myPlayer.get() : nullptr; }

// An offer of `kind`: its video when one may be watched now, else an alert saying why.
void Offer(ViewFor kind, PopupVideoReward::ResultAction done, const char* noVideoNow) {
  // Sent before the availability check, so the event also counts taps that end in an alert instead
  // of a video.
  AnalyticsEvents::ViewAds(kind);
  PopupVideoReward* video = PopupVideoReward::api();
  if (video && video->canViewAds(kind)) {
    video->showRewardedVideo(std::move(done), kind);
    return;
  }
  // Reached without a video controller too. `noVideoNow` is used only while a connection is
  // reported, since being offline has its own text.
  OkAlert(PopupVideoReward::connectedInternet ? noVideoNow : "No Internet Connection");
}

// A video of `kind` that gave nothing: it may be tried again at once, and the player is told why.
void Failed(ViewFor kind, R result) {
  if (PopupVideoReward* video = PopupVideoReward::api()) {
    video->clearViewHistory(kind);
    video->showAdsResultAlert(result, {});
  }
}
}  // namespace

// Fills the gap to maxLife, by at most one video's worth, and returns what was really added. With
// maxLife 30 and 10 lives a video, 25 lives gain 5; 35 lives give a gap of -5, clamped to 0, so a
// surplus is never taken away.
int GameManager::AddLivesFromVideo() {
  const int added = std::clamp(maxLife - _lifeCount, 0, numLifeWatchvideo);
  if (added > 0) setLifeCount(_lifeCount + added);
  return added;
}

// ---- Energy

void GameManager::checkCanWatchVideoMoreLife() {
  // The offer is in one of three states: watchable now, waiting out a countdown, or neither. The
  // badge is hidden only while waiting.
  PopupVideoReward* video = PopupVideoReward::api();
  energyVideoOffered = video && video->canViewAds(ViewFor::GetMoreLife);
  if (energyVideoOffered) {
    if (lifeNotif) lifeNotif->SetActive(true);
    if (timeCountdownViewAds) timeCountdownViewAds->stopCountDown();
    return;
  }
  const int wait = video ? video->getTimeWatchAdsCountDown(ViewFor::GetMoreLife) : 0;
  if (wait > 0) {
    if (lifeNotif) lifeNotif->SetActive(false);
    // The callback runs this whole check again, so the end of the wait brings up whichever state
    // holds by then.
    if (timeCountdownViewAds)
      timeCountdownViewAds->initTimeCountDown(wait, wait, 0, [this] { checkCanWatchVideoMoreLife(); });
  } else if (lifeNotif) {
    lifeNotif->SetActive(true);  // offline or nothing loaded yet: a tap says why
  }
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
  // Asked again here because the alert may have stayed open for a while since the badge was drawn.
  if (video->canViewAds(ViewFor::GetMoreLife)) {
    // Full lives are refused before the video starts, as AddLivesFromVideo would add 0 for it.
    if (_lifeCount < maxLife)
      video->showRewardedVideo([this](R r) { onWatchVideoMoreComplete(r); }, ViewFor::GetMoreLife);
    else OkAlert("Full Energy! Max is " + std::to_string(maxLife) + " Energy");
    return;
  }
  // Both refusals pass showPopBuyEnergy as the alert's action, so a player left without a video
  // can still buy energy.
  if (PopupVideoReward::connectedInternet)
    OkAlert("No rewards video now! Please come back after " +
                GameExtension::convertCountDownTimeToText(video->getTimeWatchAdsCountDown(ViewFor::GetMoreLife)),
            [this] { showPopBuyEnergy(); });
  else OkAlert("No Internet Connection", [this] { showPopBuyEnergy(); });
}

void GameManager::onWatchVideoMoreComplete(R result) {
  if (result != R::Susscess) {
    Failed(ViewFor::GetMoreLife, result);
    return;
  }
  // Called once and its result kept: the alert below reports it, and a second call could add more
  // lives.
  const int added = AddLivesFromVideo();
  checkCanWatchVideoMoreLife();
  PlayerPrefs::SetInt(kWatchedEnergy, 1);
  isWatchVideoEnergyFirstTime = true;
  // The lives really added: a player near the cap is not promised more than fitted.
  if (AlertController* alert = AlertController::api())
    alert->showAlertCelebrate("Congratulation! Recieved <color=#1E79D9>" + std::to_string(added) + " Energy</color>",
                              false, false, {}, false, "OK");
}

// Uses the energy offer's kind, so both offers share one availability check and one view history.
void GameManager::watchVideoToPlayGame() {
  Offer(ViewFor::GetMoreLife, [this](R r) { onWatchVideoPlayGameComplete(r); },
        "No rewards video now. Please come back later!");
}

void GameManager::onWatchVideoPlayGameComplete(R result) {
  if (result != R::Susscess) {
    Failed(ViewFor::GetMoreLife, result);
    return;
  }
  // The lives go in before Play(false); ReplayEndGame likewise starts a match only with lives
  // above 0.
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
    // The panel is already hidden, so with no video to wait for the death is completed here;
    // otherwise the player would have no choice left that ends it.
    killPlayerNow();
    return;
  }
  video->showRewardedVideo([this](R r) { extraLifeRepawn(r); }, ViewFor::ExtraLife);
}

// A hook that returns true takes the choice over and nothing more happens here. ActOnRevive holds
// the effect alone, so it can be run without asking the hook again.
void GameManager::ChooseRevive(ReviveChoice choice) {
  if (deferChoice && deferChoice(choice)) return;
  ActOnRevive(choice);
}

void GameManager::ActOnRevive(ReviveChoice choice) {
  if (choice == ReviveChoice::Revive) watchVideoToRepawn();
  else DismissRewardedVideo();
}

// Settles the waiting human: a completed video respawns, any other result kills. The kill is
// handed to the result alert as its action and comes at once only when there is no video
// controller.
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

// ---- Free gift

namespace {
// The action keeps a reference to `game`, which must therefore outlive the alert. "More" leads
// into another gift video, and an empty `skinIcon` switches the picture off.
void GiftAlert(GameManager& game, const std::string& text, const std::string& skinIcon = {}) {
  if (AlertController* alert = AlertController::api())
    alert->showAlertCelebrate(text, !skinIcon.empty(), true, [&game] { game.startWatchVideoReceiveGold(); }, false,
                              "More", skinIcon);
}
}  // namespace

int GameManager::SecondsToNextGift() const {
  const std::string stored = PlayerPrefs::GetString(FreeGift, "0");
  int64_t last = 0;
  try {
    // stoll throws on text without a leading number and on overflow; `last` then keeps 0, as for a
    // player who never had a gift.
    last = std::stoll(stored);
  } catch (const std::exception&) {
    Log::Warning("GIFT", "stored gift time is not a date number ('" + stored + "'): the gift is ready");
  }
  // A gift dated ahead of the clock counts as given now: the wait is never longer than one.
  const int64_t elapsed = std::max<int64_t>(0, (Clock::WallMilliseconds() - last) / 1000);
  return int(std::max<int64_t>(0, timeCountDownFreeGift - elapsed));
}

void GameManager::checkCanWatchVideoReceiveGold() {
  const int giftsReceived = PlayerPrefs::GetInt(RecieveGiftCount, 0);
  // Tests the same count that receive5000Gold will read, so the extra mark announces the size of
  // the next gift.
  if (giftExtra) giftExtra->SetActive(IsBigGift(giftsReceived));
  const int left = SecondsToNextGift();
  if (left <= 0) {
    if (goldNotif) goldNotif->SetActive(true);
    if (timeCountDownRecieveGold) timeCountDownRecieveGold->stopCountDown();
    return;
  }
  if (goldNotif) goldNotif->SetActive(false);
  // The whole period and the time left are passed separately, so the countdown resumes part-way,
  // for example with 400 of 600 s to go.
  if (timeCountDownRecieveGold)
    timeCountDownRecieveGold->initTimeCountDown(timeCountDownFreeGift, left, 0, [this] { onCountDownReceiveGoldComplete(); });
}

// Only lights the badge; the gift itself waits for the player's tap.
void GameManager::onCountDownReceiveGoldComplete() {
  if (goldNotif) goldNotif->SetActive(true);
}

void GameManager::confirmWatchRecieveGold() {
  // The badge's active state is the flag for a free gift. Code that shows or hides it therefore
  // also decides whether a tap pays at once or asks for a video.
  if (goldNotif && goldNotif->activeSelf()) {
    receive5000Gold(R::Susscess);  // the free gift: no video
    return;
  }
  if (AlertController* alert = AlertController::api())
    alert->showAlert("Watch video to receive <color=#FDCF00>" + std::to_string(numGoldWatchVideo) +
                         " Gold</color> or <color=#1B81FB>Item</color> free",
                     [this] { startWatchVideoReceiveGold(); }, true);
}

void GameManager::startWatchVideoReceiveGold() {
  Offer(ViewFor::Earned5000Gold, [this](R r) { receive5000Gold(r); }, "Can't watch video right now");
}

// Pays both the free gift and a watched one. Either way the gift time is stored anew, so a gift
// earned by video also restarts the wait for the free one.
void GameManager::receive5000Gold(R result) {
  if (result != R::Susscess) {
    Failed(ViewFor::Earned5000Gold, result);
    return;
  }
  // Read before the increment, so IsBigGift judges the number of gifts taken so far: 0 for the
  // first gift.
  const int giftsReceived = PlayerPrefs::GetInt(RecieveGiftCount, 0);
  // Stored first: a kill of the game now neither loses this gift nor gives it twice.
  PlayerPrefs::SetString(FreeGift, std::to_string(Clock::WallMilliseconds()));
  PlayerPrefs::SetInt(RecieveGiftCount, giftsReceived + 1);
  PlayerPrefs::SetInt("watched_video_gold", 1);
  const bool big = IsBigGift(giftsReceived);
  std::optional<std::string> skin;
  // A big gift skips the draw and goes straight for a skin; otherwise the draw must reach 0.7,
  // about 3 in 10 if values spread evenly over 0 to 1. An unset hook or an empty answer leaves
  // `skin` empty, and coins are paid.
  if (big || Random::value() >= 0.7f) skin = unLockRandomItem ? unLockRandomItem(big) : std::nullopt;
  if (skin) {
    Log::Info("GIFT", "unlocked " + *skin);
    GiftAlert(*this, "Congratulation! Received ", *skin);
  } else {
    // Also a skin gift with nothing left to unlock: coins, never an empty picture.
    AddCoins(numGoldWatchVideo);
    GiftAlert(*this, "Received <color=#FDCF00>" + std::to_string(numGoldWatchVideo) + " Gold</color>");
  }
  if (goldNotif) goldNotif->SetActive(false);
  // Must follow the write of FreeGift: it reads that time back to start the new countdown, and the
  // raised count to set the extra mark.
  checkCanWatchVideoReceiveGold();
  checkShowGameNotification();
}

// ---- Double coins on the end screen

void GameManager::watchVideoToDoubleGold() {
  UIManager* hub = UIManager::Instance;
  Button* button = hub ? hub->references.btnDobleReward.get() : nullptr;
  // A disabled button means the doubling is running or used up, so the call is ignored. A missing
  // button does not block it.
  if (button && !button->interactable) return;
  AnalyticsEvents::ViewAds(ViewFor::Rewardx2EndGame);
  PopupVideoReward* video = PopupVideoReward::api();
  if (!video || !video->canViewAds(ViewFor::Rewardx2EndGame)) {
    // The button stays enabled on this path, so the player can try again once a video is
    // available.
    OkAlert(PopupVideoReward::connectedInternet ? "Can't watch video right now" : "No Internet Connection");
    return;
  }
  if (button) button->interactable = false;  // a second tap during the video doubles nothing
  video->showRewardedVideo([this](R r) { doubleCoinEndGame(r); }, ViewFor::Rewardx2EndGame);
}

void GameManager::doubleCoinEndGame(R result) {
  UIManager* hub = UIManager::Instance;
  // Disabled whatever the result, so a failed video does not open a second try from here.
  if (hub && hub->references.btnDobleReward) hub->references.btnDobleReward->interactable = false;
  if (result != R::Susscess) {
    if (PopupVideoReward* video = PopupVideoReward::api()) video->showAdsResultAlert(result, {});
    return;
  }
  // Paying the total once more is what doubles it: a match worth 120 gets another 120. Without a
  // UIManager the amount is 0.
  const int n = hub ? hub->CoinsRewardTotal : 0;  // the stored total, not the label's text
  AddCoins(n);
  if (AlertController* alert = AlertController::api())
    alert->showAlertCelebrate("Received " + std::to_string(n) + " Gold more", false, true, {}, false, "OK");
}
