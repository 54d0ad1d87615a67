// GameManager: coins, best share, the player's settings, the home badges, the daily reminder
// and the screenshot share.
#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "common/BuildSettings.h"
#include "common/GameExtension.h"
#include "common/LocalDateTime.h"
#include "common/ObjectExtention.h"
#include "game/AnalyticsEvents.h"
#include "game/GameManager.h"
#include "game/MapsManager.h"
#include "game/ShareController.h"
#include "match/Player.h"
#include "match/ZoneManager.h"
#include "game/StoredValue.h"
#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Services.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kTag = "ECONOMY";
constexpr int kRewardDays = 7;
constexpr const char* kReminderText = "Happy New Day! Let's receive gifts";
constexpr int kReminderHour = 6;  // the reminder comes at 06:00 of the next day

// The number of zeros must equal kRewardDays: ReadDaysReceived compares the two counts, so with a
// mismatch even a freshly reset week would be read as damaged.
std::string SevenZeros() { return "0,0,0,0,0,0,0"; }

// "day_received": seven whole numbers joined by commas. Anything else (too few values, text)
// is read as nothing collected: the player is offered the days again rather than losing them.
std::vector<int> ReadDaysReceived() {
  const std::string text = PlayerPrefs::GetString("day_received", SevenZeros());
  std::vector<int> days;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    const std::optional<int64_t> v = ObjectExtention::TryParseInteger(item);
    // Stops at the first item that is no number and leaves the count short, so the whole text is
    // dropped: "1,1,x,0,0,0,0" yields two values and is read as seven zeros.
    if (!v) break;
    days.push_back(int(*v));
  }
  if (days.size() != kRewardDays) {
    Log::Warning(kTag, "'day_received' is damaged ('" + text + "'); read as nothing collected");
    return std::vector<int>(kRewardDays, 0);
  }
  return days;
}
}  // namespace

// ---- Coins

void GameManager::LoadEconomy() {
  // The lower bound of 0 matters beyond display: AddCoins subtracts the balance from the largest
  // int, which cannot overflow while the balance is not negative.
  _coins = StoredValue::ReadInt(playerCoin, 0, 0, std::numeric_limits<int>::max());
}

void GameManager::AddCoins(int nb) {
  if (nb < 0) {
    Log::Warning(kTag, "AddCoins(" + std::to_string(nb) + ") refused: spending goes through SpendCoins");
    return;
  }
  // Tests the room left instead of the sum, because the sum itself could overflow. With 2147483600
  // coins there is room for 47, so adding 100 stops at 2147483647.
  _coins = nb > std::numeric_limits<int>::max() - _coins ? std::numeric_limits<int>::max() : _coins + nb;
  // Must follow the change of _coins, which the badge rule reads.
  checkRuleShowShopNotification();
  PlayerPrefs::SetInt(playerCoin, _coins);
  if (UIManager* hub = UIManager::Instance) hub->UpdateCoins(_coins);
}

bool GameManager::SpendCoins(int nb) {
  // A negative price would raise the balance when subtracted. The exact balance may be spent: 3000
  // of 3000 leaves 0.
  if (nb < 0 || nb > _coins) return false;
  _coins -= nb;
  checkRuleShowShopNotification();
  PlayerPrefs::SetInt(playerCoin, _coins);
  if (UIManager* hub = UIManager::Instance) hub->UpdateCoins(_coins);
  return true;
}

// Ten coins per percent: 12.34 pays 123. In the default rounding mode 0.25 gives 2.5 and pays 2,
// while 0.75 gives 7.5 and pays 8.
int GameManager::GetCoinsRewardFromScore(float score) { return int(std::nearbyint(double(score) * 10.0)); }

// Below the threshold and without the "shoppeed" key neither branch runs, so the badge keeps its
// state: lit at 5200 coins, it stays lit after 3000 are spent.
void GameManager::checkRuleShowShopNotification() {
  if (!shopNotification) return;
  if (_coins >= kShopBadgeCoins)
    shopNotification->SetActive(true);
  else if (PlayerPrefs::HasKey("shoppeed"))
    shopNotification->SetActive(false);
}

// ---- Best share

void GameManager::LoadSettings() {
  _bestScore = StoredValue::ReadFloat(PLAYER_PREFS_BEST_SCORE, 0, 0, 100);
  _vibrations = StoredValue::ReadInt(PLAYER_PREFS_VIBRATION, 1, 0, 1) == 1;
  _sound = StoredValue::ReadInt(PLAYER_PREFS_SOUND, 1, 0, 1) == 1;
  music = StoredValue::ReadInt(PLAYER_PREFS_MUSIC, 1, 0, 1) == 1;
  Services::Audio().SetEffectsOn(_sound);
  Services::Audio().SetMusicOn(music);
  // While the loading screen is up, music that is switched on stays silent here;
  // loadFlashScreenComplete starts it.
  if (!music)
    Services::Audio().StopMusic();
  else if (isloadedFlashScreen)
    Services::Audio().PlayMusic("music");
}

// Stores whatever it is given, even a lower value; the comparison with the old best is made in
// CheckBestScore.
void GameManager::SetBestScore(float newBest) {
  _bestScore = newBest;
  // In map mode the maps manager keeps each map's best; the arena's best stays as it was.
  if (_isMapsGame) {
    if (MapsManager* maps = MapsManager::Instance) {
      if (maps->CheckNextLevelUnlock(newBest)) maps->UnlockNextLevel();
      // The human may be absent; the bar is then white and its second colour, at 70 % brightness,
      // grey.
      const Player* human = ZoneManager::instance ? ZoneManager::instance->myPlayer.get() : nullptr;
      const Color bar = human ? human->ExplosionColor() : Color{1, 1, 1, 1};
      maps->SetBestForCurrentLevel(newBest, bar, Color{bar.r * 0.7f, bar.g * 0.7f, bar.b * 0.7f, 1});
    }
    return;
  }
  PlayerPrefs::SetFloat(PLAYER_PREFS_BEST_SCORE, newBest);
  if (UIManager* hub = UIManager::Instance) hub->SetBestScore(newBest);
}

void GameManager::CheckBestScore(float share) {
  // A tie writes nothing. A share of 100.2 from rounding is stored as 100, the upper bound used
  // when the value is read back.
  if (share > _bestScore) SetBestScore(std::min(share, 100.0f));
}

// Goes by the selected map, not by _isMapsGame. Without a map the stored value is read again,
// since _bestScore may still hold a map's best.
void GameManager::UpdateBestScoreForLevel() {
  const MapsManager* maps = MapsManager::Instance;
  if (maps && maps->GetCurrentLevel()) {
    _bestScore = std::clamp(maps->GetBestForCurrentLevel(), 0.0f, 100.0f);
    return;
  }
  _bestScore = StoredValue::ReadFloat(PLAYER_PREFS_BEST_SCORE, 0, 0, 100);
}

// ---- Settings

bool GameManager::SetVibration() {
  _vibrations = !_vibrations;
  PlayerPrefs::SetInt(PLAYER_PREFS_VIBRATION, _vibrations ? 1 : 0);
  return _vibrations;
}

bool GameManager::SetSound() {
  _sound = !_sound;
  PlayerPrefs::SetInt(PLAYER_PREFS_SOUND, _sound ? 1 : 0);
  Services::Audio().SetEffectsOn(_sound);
  return _sound;
}

bool GameManager::SetMusic() {
  music = !music;
  Services::Audio().SetMusicOn(music);
  if (!music) {
    PlayerPrefs::SetInt(PLAYER_PREFS_MUSIC, 0);
    Services::Audio().StopMusic();
  } else {
    if (isloadedFlashScreen) Services::Audio().PlayMusic("music");
    PlayerPrefs::SetInt(PLAYER_PREFS_MUSIC, 1);
  }
  return music;
}

void GameManager::playVibration() {
  // Unlike the audio settings, this one is not passed on to its service, so the flag has to be
  // tested at each call.
  if (_vibrations) Services::Vibration().Vibrate(VibrationKind::Default);
}

void GameManager::PlaySound(std::string_view effect) {
  if (_sound) Services::Audio().PlayEffect(effect);
}

// ---- Daily-reward badge

void GameManager::checkDailyLoginNotification() {
  const LocalDateTime today = LocalDateTime::Today();
  const int64_t todayNumber = GameExtension::convertDateTimeToLong(today);
  std::optional<int64_t> start = StoredValue::ReadDateNumber("Firs_Day_Reward");
  if (!start) {
    PlayerPrefs::SetString("Firs_Day_Reward", std::to_string(todayNumber));
    start = todayNumber;
  }
  // A week covers the start day and the six after it: begun on the 1st, it still runs on the 7th
  // and starts over on the 8th. The start date and the collected days are reset together, or old
  // marks would count in the new week.
  if (GameExtension::convertLongToDateTime(*start).AddDays(kRewardDays) <= today) {
    PlayerPrefs::SetInt("is_Pass_First_Week", 1);
    PlayerPrefs::SetString("Firs_Day_Reward", std::to_string(todayNumber));
    PlayerPrefs::SetString("day_received", SevenZeros());
    start = todayNumber;
  }
  const LocalDateTime first = GameExtension::convertLongToDateTime(*start);
  // Read after the possible reset above, so a new week starts with nothing collected.
  const std::vector<int> received = ReadDaysReceived();
  int open = 0;
  // Day i opens i days after the start and stays open until collected or the week ends. On the
  // third day, with only the first collected, two are open and the badge shows.
  for (int i = 0; i < kRewardDays; ++i)
    if (received[size_t(i)] == 0 && first.AddDays(i) <= today) ++open;
  if (notifDailly) notifDailly->SetActive(open > 0);
}

// ---- Reminder notification

void GameManager::checkShowGameNotification() {
  // Pending reminders are dropped first, so repeated calls do not pile them up.
  Services::Notifications().CancelAll();
  LocalDateTime sixTomorrow = LocalDateTime::Today().AddDays(1);
  sixTomorrow.hour = kReminderHour;
  const int64_t nowMs = GameExtension::convertDateTimeToLong(LocalDateTime::Now());
  // Milliseconds to seconds. At 22:00 the delay is 8 hours, 28800 s; at 00:30 it is 29.5 hours,
  // because the target is always the next calendar day's morning.
  const int64_t d = (GameExtension::convertDateTimeToLong(sixTomorrow) - nowMs) / 1000;
  GameExtension::checkShowGameNotification(timeLoopCheckGameNotification, int(d), BuildSettings::Current().productName,
                                           kReminderText, NotificationIcon::Clock);
}

// ---- Screenshot share

void GameManager::shareOnScocial() {
  AnalyticsEvents::shareSocial();
  StartCoroutine(ShareAtEndOfFrame());
}

Routine GameManager::ShareAtEndOfFrame() {
  co_await EndOfFrame();  // the frame is drawn
  Image picture;
  // A failed capture may have left something in the picture, so it is replaced by an empty one.
  // The share goes ahead without a screenshot, and onShared still runs.
  if (captureScreen && !captureScreen(picture)) picture = Image();
  ShareController::Share(picture, GameExtension::getStoreURL());
  if (onShared) onShared();
}
