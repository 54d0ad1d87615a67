/*
 * Works out which gift of a seven-day cycle can be taken today and pays it through the callbacks
 * in grant. Open comes first: it fixes today's date, starts or rolls over the cycle and loads the
 * marks the other methods read. State judges a day from the dates and marks, and receiveGift or
 * reCheckInDone passes a fitting day to Grant. Grant also leaves an amount in _bonus, which
 * watchBonusVideoDone uses up once.
 */
#include "progression/DailyReward.h"

#include <sstream>

#include "common/GameExtension.h"
#include "game/StoredValue.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
const std::string kFirst = "Firs_Day_Reward";
const std::string kReceived = "day_received";
}  // namespace

void DailyReward::Open() {
  _today = LocalDateTime::Today();
  const int64_t todayNumber = GameExtension::convertDateTimeToLong(_today);
  std::optional<int64_t> start = StoredValue::ReadDateNumber(kFirst);
  if (!start) {
    PlayerPrefs::SetString(kFirst, std::to_string(todayNumber));
    start = todayNumber;
  }
  _first = GameExtension::convertLongToDateTime(*start).Date();
  _received.fill(0);
  // A cycle begun on the 1st covers the 1st to the 7th, so the 8th is the first date that rolls
  // over.
  if (_first.AddDays(totalDay) <= _today) {
    PlayerPrefs::SetInt("is_Pass_First_Week", 1);
    PlayerPrefs::SetString(kFirst, std::to_string(todayNumber));
    _first = _today;
    // Writes the zeros now, or the read below would bring the finished cycle's marks into the new
    // one.
    Store();
  }
  const std::string text = PlayerPrefs::GetString(kReceived, "0,0,0,0,0,0,0");
  std::vector<int> days;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) days.push_back(item == "1" ? 1 : 0);
  if (days.size() != size_t(totalDay)) {
    Log::Warning("DAILY", "'day_received' is '" + text + "': days it does not hold count as not collected");
    // Short lists are padded and long ones cut: "1,1" keeps days 1 and 2 as collected and leaves
    // the other five open to catch up.
    days.resize(totalDay, 0);
  }
  for (int i = 0; i < totalDay; ++i) _received[size_t(i)] = days[size_t(i)];
  _bonus = 0;
}

int DailyReward::getTotalReceivedDay() const {
  int n = 0;
  for (int v : _received) n += v == 1;
  return n;
}

std::string DailyReward::CounterText() const {
  const int n = getTotalReceivedDay();
  return n <= 5 ? std::to_string(n) + "/6" : "";
}

DailyReward::DayState DailyReward::State(int i) const {
  const LocalDateTime day = DayDate(i);
  if (_today < day) return DayState::NotYet;
  if (IsReceived(i)) return DayState::Collected;
  if (day < _today) return DayState::Missed;
  // Day 7 itself cannot be in this count, because a collected day has already returned above.
  if (i == totalDay - 1 && getTotalReceivedDay() < totalDay - 1) return DayState::Locked;
  return DayState::Open;
}

std::string DailyReward::Day7Car() const {
  for (const std::string& id : lstItem7day)
    if (!grant.ownsCar || !grant.ownsCar(id)) return id;
  return "";
}

void DailyReward::Store() const {
  std::string text;
  for (int i = 0; i < totalDay; ++i) text += (i ? "," : "") + std::to_string(_received[size_t(i)]);
  PlayerPrefs::SetString(kReceived, text);
}

DailyReward::Gift DailyReward::Grant(int i) {
  Gift g;
  g.granted = true;
  _received[size_t(i)] = 1;
  Store();  // before the gift: a kill in between loses it rather than paying it twice
  if (i < totalDay - 1) {
    g.coins = kDayCoins[size_t(i)];
    g.alert = GoldAlert(g.coins);
    if (grant.coins) grant.coins(g.coins);
    _bonus = g.coins;
    return g;
  }
  _bonus = kDay7Bonus;
  g.carId = Day7Car();
  if (!g.carId.empty()) {
    g.alert = "Congratulation! Received car " + g.carId;
    if (grant.unlockCar) grant.unlockCar(g.carId);
    return g;
  }
  g.icon = grant.unlockRandom ? grant.unlockRandom(true) : "";
  if (g.icon.empty()) {  // nothing left to unlock: the day pays its worth in coins
    g.coins = kDay7Bonus;
    g.alert = GoldAlert(g.coins);
    if (grant.coins) grant.coins(g.coins);
  } else {
    g.alert = "Congratulation! You Received ";
  }
  return g;
}

// A second call for the same day finds it Collected and returns an empty gift, so a double tap
// pays once.
DailyReward::Gift DailyReward::receiveGift(int i) {
  if (i < 0 || i >= totalDay || State(i) != DayState::Open) return {};
  return Grant(i);
}

DailyReward::Gift DailyReward::reCheckInDone(int i) {
  if (i < 0 || i >= totalDay || State(i) != DayState::Missed) return {};
  return Grant(i);
}

DailyReward::Gift DailyReward::watchBonusVideoDone(float r) {
  Gift g;
  if (_bonus <= 0) return g;
  const int amount = _bonus;
  // Cleared before paying, so the offer cannot be used twice. After day 3 it held 6000: r = 0.5
  // pays 6000 coins, while r = 0.8 tries for a skin and pays the 6000 if no icon comes back.
  _bonus = 0;
  g.granted = true;
  if (r >= kBonusCoinChance && grant.unlockRandom) g.icon = grant.unlockRandom(false);
  if (g.icon.empty()) {
    g.coins = amount;
    g.alert = GoldAlert(amount);
    if (grant.coins) grant.coins(amount);
  } else {
    g.alert = "Congratulation! You Received ";
  }
  return g;
}
