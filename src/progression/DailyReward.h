// DailyReward: the seven-day calendar. Day 1 of a cycle is the first day it ran; each later
// calendar day opens the next gift: coins on days 1-6, a car on day 7. Today's day is
// collected once; a missed day is caught up with a rewarded video; day 7 opens when the six
// days before it are collected. Seven days after the cycle's start a new cycle begins today.
//
// Stored: "Firs_Day_Reward" (date number of the cycle's first local midnight), "day_received"
// (seven 0/1 joined by ","; anything else reads as nothing collected), "is_Pass_First_Week".
//
// - A collected day is written to "day_received" in the same step that grants its gift, so
//   a quit before the alert's OK can neither lose nor repeat it.
// - Days are added as calendar dates (a daylight-saving day is one day, not 23 or 25 hours).
// - A random unlock with every skin owned pays coins instead (the bonus amount).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/LocalDateTime.h"

class DailyReward {
public:
  static constexpr int totalDay = 7;
  static constexpr std::array<int, 6> kDayCoins = {2000, 4000, 6000, 8000, 10000, 12000};
  static constexpr int kDay7Bonus = 14000;      // the bonus offer's amount after day 7
  static constexpr float kBonusCoinChance = 0.7f;

  enum class DayState {
    NotYet,     // "Let's comback and recieve in next day"
    Missed,     // offers the catch-up video
    Collected,  // "This gift Received!"
    Open,       // today's, collectable
    Locked,     // day 7 today with fewer than six days collected
  };

  struct Grants {
    std::function<void(int coins)> coins;
    std::function<bool(const std::string& carId)> ownsCar;
    std::function<void(const std::string& carId)> unlockCar;  // and selects it
    // A random locked skin (cars too when `withCars`); its icon, empty when none was left.
    std::function<std::string(bool withCars)> unlockRandom;
  };

  struct Gift {
    bool granted = false;
    int coins = 0;
    std::string carId;  // day 7's car
    std::string icon;   // a random skin's icon
    std::string alert;  // the reward alert's text
  };

  Grants grant;
  std::vector<std::string> lstItem7day;  // day 7's cars, first not owned is given

  // Reads the store for today: starts the first cycle, rolls a finished one over.
  void Open();
  LocalDateTime DayDate(int i) const { return _first.AddDays(i); }
  DayState State(int i) const;
  bool IsReceived(int i) const { return _received[size_t(i)] == 1; }
  int getTotalReceivedDay() const;
  std::string CounterText() const;  // "n/6", empty once the box hides (six or more)
  std::string Day7Car() const;      // the first listed car not owned, empty when all are

  // Today's open day; false and nothing granted otherwise.
  Gift receiveGift(int i);
  // A missed day, after its catch-up video succeeded.
  Gift reCheckInDone(int i);
  // The bonus offer after a collection: the same coins again (r < 0.7) or a random zone,
  // trail or emoji skin. Once per collection; `r` is uniform in [0, 1].
  bool BonusOffered() const { return _bonus > 0; }
  int BonusAmount() const { return _bonus; }  // coins the bonus would pay
  Gift watchBonusVideoDone(float r);
  void closeBonus() { _bonus = 0; }

  static std::string GoldAlert(int amount) { return "Received <color=#FDCF00>" + std::to_string(amount) + " Gold</color>"; }

private:
  Gift Grant(int i);
  void Store() const;
  LocalDateTime _first, _today;
  std::array<int, totalDay> _received{};
  int _bonus = 0;
};
