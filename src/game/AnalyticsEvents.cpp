/*
 * Turns player actions into event names. Counting methods raise a stored number through Count,
 * build it into the name with Name and hand that to sendEvent, which drops it unless the service
 * has answered init positively. Whether a count is daily or lifetime depends on the key: daily
 * keys end with the day string, except the login count, which is deleted on a new day.
 */
#include "game/AnalyticsEvents.h"

#include "common/BuildSettings.h"
#include "common/DayExtension.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
constexpr const char* kTag = "ANALYTICS";

std::string Name(std::string_view prefix, int n, std::string_view between = "_") {
  std::string name(prefix);
  name += between;
  name += std::to_string(n);
  return name;
}
}  // namespace

// Attribution is started straight after the readiness check is asked for, without waiting for the
// answer, so it runs even when analytics turns out unavailable.
void AnalyticsEvents::init() {
  if (isInited) return;
  Services::Analytics().CheckDependencies([](AnalyticsStatus status) {
    if (status == AnalyticsStatus::Available)
      isInited = true;
    else
      Log::Warning(kTag, "analytics not ready: " + std::string(ToString(status)));
  });
  const BuildSettings& build = BuildSettings::Current();
  if (build.attributionDevKey.empty()) {
    Log::Info(kTag, "no attribution key in this build: install attribution stays off");
    return;
  }
  Services::Attribution().Configure(build.attributionDevKey, build.applicationId);
  Services::Attribution().Start();
}

int AnalyticsEvents::Count(const std::string& key) {
  const int n = PlayerPrefs::GetInt(key, 0) + 1;
  PlayerPrefs::SetInt(key, n);
  return n;
}

void AnalyticsEvents::checkLoginUser() {
  const std::string today = DayExtension::getDayString();
  if (PlayerPrefs::GetString("LAST_DAY_LOGIN", "") != today) {
    PlayerPrefs::SetString("LAST_DAY_LOGIN", today);
    // This key carries no day, so it is cleared on a day change: the first login of a day then
    // sends Day_Login_Count_1 and the next one Day_Login_Count_2.
    PlayerPrefs::DeleteKey("DAY_LOGIN_COUNT");
    sendEvent("New_Day_Login");
  }
  sendEvent(Name("Day_Login_Count", Count("DAY_LOGIN_COUNT")));
}

void AnalyticsEvents::userClickQuest() {
  sendEvent(Name("User_View_Quest", Count("Tally_viewQuest" + DayExtension::getDayString())));
}

void AnalyticsEvents::completeQuest(int questID) { sendEvent(Name("Quest_Completed", questID)); }

void AnalyticsEvents::userClickCarCustomize() {
  sendEvent(Name("Count_User_Car_Customize", Count("Tally_Car_Customize" + DayExtension::getDayString())));
}

void AnalyticsEvents::userPlayGame() {
  sendEvent(Name("Play_Game", Count("user_play_game" + DayExtension::getDayString())));
}

// Keyed by item type only, so the count runs over the lifetime and different items of one type
// share it.
void AnalyticsEvents::buyedItem(ItemShopType itemType, const std::string& /*ItemID*/) {
  const std::string type(ToString(itemType));
  sendEvent(Name("Count_Buy_" + type, Count("buyed_" + type)));
}

void AnalyticsEvents::buyRandom(ItemShopType itemType) { sendEvent("Buy_Random_" + std::string(ToString(itemType))); }

void AnalyticsEvents::unlockItem(ItemShopType itemType, const std::string& ItemID) {
  sendEvent("Unlock_" + std::string(ToString(itemType)) + "_" + ItemID);
}

void AnalyticsEvents::useItem(ItemShopType, const std::string&) {}

void AnalyticsEvents::ViewAds(ViewFor viewFor) {
  const std::string kind(ToString(viewFor));
  sendEvent(Name("Count_Video_" + kind, Count("Tally" + kind + DayExtension::getDayString())));
}

void AnalyticsEvents::BuyMiniMap() { sendEvent(Name("Buy_Mini_Map", Count("Buy_mini_map_count"))); }

void AnalyticsEvents::viewAdsLoadFail() {
  sendEvent(Name("Ads_Load_Fail", Count("Ads_Load_Fail" + DayExtension::getDayString())));
}

void AnalyticsEvents::viewAdsLoadSuccessful() {
  // The empty joiner puts the number right after the name: the third success of a day sends
  // Count_Ads_View_Success3.
  sendEvent(Name("Count_Ads_View_Success", Count("Ads_View_Success" + DayExtension::getDayString()), ""));
}

void AnalyticsEvents::shareSocial() { sendEvent("Share_Screen_Shoot"); }

void AnalyticsEvents::sendEvent(const std::string& strEvent) {
  if (isInited) Services::Analytics().LogEvent(strEvent);
}
