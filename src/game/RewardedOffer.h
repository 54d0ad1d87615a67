// RewardedOffer: a rewarded-video offer of the quests and the daily calendar, made through the
// video gate (PopupVideoReward).
//
// - Every attempt sends analytics ViewAds(kind).
// - When the gate allows a video of `kind` now, it plays. Otherwise an OK alert says why (the
//   kind's "no video now" text online, its offline text offline) and `done` is not called.
// - A video that gave nothing may be offered again at once (its wait is cleared), so a closed
//   or failed video costs the player no wait; its result alert is shown and `done(false)`
//   runs once that alert is answered. `done(true)` runs when the reward was earned.
#pragma once

#include <functional>
#include <string>

#include "game/ViewFor.h"

namespace RewardedOffer {
struct Texts {
  std::string noVideoNow;  // online, but no video may be shown now
  std::string offline;
};
Texts TextsFor(ViewFor kind);
void Watch(ViewFor kind, std::function<void(bool earned)> done);
}  // namespace RewardedOffer
