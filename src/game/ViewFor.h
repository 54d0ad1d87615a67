// ViewFor: the kinds of rewarded-video offer. Each kind's value is also its default waiting
// time in seconds, and its name is the key of its remote waiting time (letter case aside).
#pragma once

#include <array>
#include <optional>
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

inline constexpr std::array<ViewFor, 8> kAllViewFor = {
    ViewFor::ExtraLife,         ViewFor::Rewardx2EndGame, ViewFor::DailyReCheckIn, ViewFor::WatchRecieveDailyBonus,
    ViewFor::DoubleRewardQuest, ViewFor::GetMoreLife,     ViewFor::LuckyItemShop,  ViewFor::Earned5000Gold,
};

std::string_view ToString(ViewFor kind);
bool IsRemotelySet(ViewFor kind);  // whether the remote settings may change its wait
std::optional<ViewFor> ViewForNamed(std::string_view name);  // letter case ignored
