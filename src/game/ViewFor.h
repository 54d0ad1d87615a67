// ViewFor: the kinds of rewarded-video offer. The value of each is its default waiting time in
// seconds; the names are what analytics events and stored keys carry.
#pragma once

#include <string_view>

enum class ViewFor {
  ExtraLife = 0,
  Rewardx2EndGame = 2,
  DailyReCheckIn = 3,
  WatchRecieveDailyBonus = 4,
  DoubleRewardQuest = 5,
  GetMoreLife = 300,
  LuckyItemShop = 900,
  Earned5000Gold = 901,
};

constexpr std::string_view ToString(ViewFor kind) {
  switch (kind) {
    case ViewFor::ExtraLife: return "ExtraLife";
    case ViewFor::Rewardx2EndGame: return "Rewardx2EndGame";
    case ViewFor::DailyReCheckIn: return "DailyReCheckIn";
    case ViewFor::WatchRecieveDailyBonus: return "WatchRecieveDailyBonus";
    case ViewFor::DoubleRewardQuest: return "DoubleRewardQuest";
    case ViewFor::GetMoreLife: return "GetMoreLife";
    case ViewFor::LuckyItemShop: return "LuckyItemShop";
    case ViewFor::Earned5000Gold: return "Earned5000Gold";
  }
  return "Unknown";
}
