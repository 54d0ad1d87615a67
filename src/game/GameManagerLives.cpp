// GameManager: lives (the refill every timeAddLife seconds, also while the game is closed,
// the life cost at match start, the energy pop-up) and the mini-map time account.
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/GameExtension.h"
#include "common/LocalDateTime.h"
#include "game/AnalyticsEvents.h"
#include "game/GameManager.h"
#include "game/StoredValue.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/AlertController.h"
#include "ui/ShopBuyEnergy.h"
#include "ui/TimeCountDownController.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kTag = "LIVES";
constexpr int kMiniMapStart = 3600;  // seconds of mini-map a new player has

int64_t NowNumber() { return GameExtension::convertDateTimeToLong(LocalDateTime::Now()); }
void StoreReference(int64_t number) {
  PlayerPrefs::SetString(GameManager::LAST_TIME_UPDATELIFE_BY_TIME, std::to_string(number));
}
}  // namespace

void GameManager::setLifeCount(int v) {
  const int before = _lifeCount;
  _lifeCount = std::max(0, v);
  if (UIManager* hub = UIManager::Instance) hub->UpdateLives(_lifeCount);
  PlayerPrefs::SetInt("LIFE", _lifeCount);
  // Leaving "full" starts a whole period from now: the stored reference may lie hours back,
  // and a restart would otherwise refill at once.
  if (before >= maxLife && _lifeCount < maxLife) StoreReference(NowNumber());
  checkLifeCountDown(0, false);
  checkShowGameNotification();
}

bool GameManager::isDownEnergy() const {
  return PlayerPrefs::GetInt("is_top_1", 0) == 1 || PlayerPrefs::GetInt("hightest_combo", 0) > 4;
}

void GameManager::checkLifeCountDown(int secondPassed, bool force) {
  TimeCountDownController* countdown = timeCountdown.get();
  if (_lifeCount >= maxLife) {
    if (countdown) countdown->disableTime();
    return;
  }
  if (!countdown) return;
  if (countdown->isRunning() && !force) return;
  countdown->initTimeCountDown(timeAddLife, timeAddLife - secondPassed, 0, [this] { addMoreLife(); });
}

void GameManager::addMoreLife() {
  // The reference first: a kill between the two writes loses this life's period, never
  // pays it twice.
  StoreReference(NowNumber());
  setLifeCount(_lifeCount + 1);
}

void GameManager::LoadLives() {
  _lifeCount = 0;
  setLifeCount(StoredValue::ReadInt("LIFE", firstGameLife, 0, std::numeric_limits<int>::max()));
  difficuteLevel = StoredValue::ReadInt("DIFF_LEVEL", 0, 0, std::numeric_limits<int>::max());
  const int64_t now = NowNumber();
  const std::optional<int64_t> stored = StoredValue::ReadDateNumber(LAST_TIME_UPDATELIFE_BY_TIME);
  int64_t t0 = stored.value_or(now);
  if (!stored) StoreReference(t0);
  double e = double(now - t0) / 1000.0;
  if (e < 0) {
    // The clock was set back (or the stored time lies in the future): no lives are taken;
    // the period starts again from now.
    Log::Warning(kTag, "the refill reference lies " + std::to_string(int64_t(-e)) + " s ahead of the clock; re-anchored");
    e = 0;
    t0 = now;
    StoreReference(t0);
  }
  const int64_t periods = int64_t(e / double(timeAddLife));
  if (periods >= 1) {
    t0 += periods * int64_t(timeAddLife) * 1000;
    StoreReference(t0);
  }
  if (_lifeCount < maxLife) {
    const int gain = int(std::min<int64_t>(periods, maxLife - _lifeCount));
    if (gain > 0) setLifeCount(_lifeCount + gain);
  }
  checkLifeCountDown(int(std::fmod(e, double(timeAddLife))), true);
}

void GameManager::ShowNotEnoughEnergy() {
  AlertController* alert = AlertController::api();
  if (!alert) return;
  // The energy video offer comes with the rewarded videos; until then OK opens the purchase too.
  alert->showAlertOptional("Not enough Energy\n Watch video to receive 10 Energy", [this] { showPopBuyEnergy(); },
                           "Free", true, "Buy Energy", [this] { showPopBuyEnergy(); }, true, true);
}

void GameManager::ReplayEndGame() {
  if (_lifeCount > 0) {
    Play(false);
    return;
  }
  // Without the energy video (not in the game yet) the offer is the purchase alone.
  if (AlertController* alert = AlertController::api()) alert->showAlert("Not enough Energy", [this] { showPopBuyEnergy(); });
}

void GameManager::showPopBuyEnergy() {
  if (shopEnergy) shopEnergy->showPopup();
}

int GameManager::timeRemainMiniMap() const {
  return StoredValue::ReadInt(miniMapTimeRemain, kMiniMapStart, 0, std::numeric_limits<int>::max());
}

void GameManager::setTimeRemainMiniMap(int seconds) { PlayerPrefs::SetInt(miniMapTimeRemain, std::max(seconds, 0)); }

void GameManager::addMinimapTime(int secondAdd) { setTimeRemainMiniMap(timeRemainMiniMap() + secondAdd); }

void GameManager::buyMinimapInGamePlay() {
  if (timeRemainMiniMap() > 0) return;
  if (!SpendCoins(kMiniMapPrice)) return;  // the price tag's "NotEnought" comes with the mini-map
  addMinimapTime(kMiniMapPurchase);
  if (UIManager* hub = UIManager::Instance) hub->PlayFeedback("-3000 Gold", UIManager::kCoinFeedbackColor);
  AnalyticsEvents::BuyMiniMap();
}
