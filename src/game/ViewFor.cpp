/*
 * Maps each kind to its name and back by comparing against every name in kAllViewFor, so a new
 * kind needs both a case here and an entry there.
 */
#include "game/ViewFor.h"

#include <cctype>

// The video gate stores each kind's last start under this name, so changing one loses the waits
// already stored.
std::string_view ToString(ViewFor kind) {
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
  return "";
}

bool IsRemotelySet(ViewFor kind) { return kind != ViewFor::DailyReCheckIn && kind != ViewFor::WatchRecieveDailyBonus; }

std::optional<ViewFor> ViewForNamed(std::string_view name) {
  for (ViewFor kind : kAllViewFor) {
    const std::string_view known = ToString(kind);
    // Equal length rules out mere prefixes and keeps known[i] within bounds.
    if (known.size() != name.size()) continue;
    bool same = true;
    // The casts matter: tolower is undefined for a negative char.
    for (size_t i = 0; i < name.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(known[i])) == std::tolower(static_cast<unsigned char>(name[i]));
    if (same) return kind;
  }
  return std::nullopt;
}
