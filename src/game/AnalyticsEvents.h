// AnalyticsEvents: what players do, as bare event names sent to the analytics service. Counts
// live in the preference store and are built into the names ("Play_Game_3": the third match
// today), per day (keys end with the day string) or over the lifetime.
//
// - Events are sent only once the service has answered its readiness check with Available;
//   counters advance either way. The answer may come on another thread: it only sets
//   isInited, which the frame thread polls.
// - init also configures and starts install attribution (build settings' key and app id).
#pragma once

#include <atomic>
#include <string>

#include "game/ItemShopType.h"
#include "game/ViewFor.h"

class AnalyticsEvents {
public:
  static inline std::atomic<bool> isInited{false};

  static void init();
  static void checkLoginUser();
  static void userClickQuest();
  static void completeQuest(int questID);
  static void userClickCarCustomize();
  static void userPlayGame();
  static void buyedItem(ItemShopType itemType, const std::string& ItemID);
  static void buyRandom(ItemShopType itemType);
  static void unlockItem(ItemShopType itemType, const std::string& ItemID);
  static void useItem(ItemShopType itemType, const std::string& ItemID);  // sends nothing
  static void ViewAds(ViewFor viewFor);
  static void BuyMiniMap();
  static void viewAdsLoadFail();
  static void viewAdsLoadSuccessful();
  static void shareSocial();
  static void sendEvent(const std::string& strEvent);

private:
  // Adds one to the int under `key` (default 0), stores it, returns the new value.
  static int Count(const std::string& key);
};
