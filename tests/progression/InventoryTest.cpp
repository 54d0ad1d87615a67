// The inventory against small catalogues written for each case, over a store in memory.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/AnalyticsEvents.h"
#include "geometry/LogCapture.h"
#include "platform/services/ScriptedAnalyticsService.h"
#include "platform/services/Services.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/InventoryManager.h"

namespace {
// Checks ownership, selection, random draws, bot outfits and purchases of the inventory over small
// catalogues. The builders below fill catalogue entries; the fixture holds the catalogue, the
// store and the inventory, and Load builds a new inventory over whatever the store then contains.
// Tests therefore edit the catalogue or the store first and call Load afterwards, and a second
// Load plays the part of a restart. Random choices follow the fixture's r, which a test sets to
// steer the draw.
struct Car {
  std::string id;
  float bonus = 0;
  bool isDefault = false, unlocked = false;
  std::string receive;
  int price = 100;
};

// Fills only the fields the tests depend on; the rest keep the defaults of Skin. The icon is
// derived from the id, so a result given as an icon name can be traced back to its item.
SkinParameter::Skin MakeCar(const Car& c) {
  SkinParameter::Skin s;
  s.id = c.id;
  s.speedBonus = c.bonus;
  s.defaultSkin = c.isDefault;
  s.unlocked = c.unlocked;
  s.strReceivePlace = c.receive;
  s.price = c.price;
  s.icon = "icon_" + c.id;
  return s;
}

// Serves zones, trails and emojis, which share these fields. Cars go through MakeCar because they
// also carry a speed bonus.
template <class R>
R Make(const std::string& id, bool isDefault = false, int price = 100, std::string receive = "") {
  R r;
  r.id = id;
  r.defaultSkin = isDefault;
  r.price = price;
  r.strReceivePlace = std::move(receive);
  r.icon = "icon_" + id;
  return r;
}

// Each test starts from an empty store and a fresh catalogue in which C1, Z1 and T1 are the
// defaults. No emoji is marked as default, which the emoji tests rely on.
class InventoryTest : public ::testing::Test {
protected:
  void SetUp() override {
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    Services::Reset();
    AnalyticsEvents::isInited = true;
    // Services owns the object; this plain pointer is only for reading the events and must not be
    // used after the Reset in TearDown.
    analytics = Services::Install(std::make_unique<ScriptedAnalyticsService>());
    catalogue = std::make_shared<SkinParameter>();
    catalogue->skins = {MakeCar({"C1", 0, true}), MakeCar({"C2", 5}), MakeCar({"C3", 10}), MakeCar({"C4", 20})};
    catalogue->zoneMaterials = {Make<ZoneSkin>("Z1", true), Make<ZoneSkin>("Z2"), Make<ZoneSkin>("Z3")};
    catalogue->trailMaterials = {Make<TrailSkin>("T1", true), Make<TrailSkin>("T2"), Make<TrailSkin>("T3")};
    catalogue->emojiSkin = {Make<EmojiSkin>("E1"), Make<EmojiSkin>("E2"), Make<EmojiSkin>("E3")};
  }
  void TearDown() override {
    // The inventory goes first, while the services and the store it was working with are still
    // installed.
    inventory.reset();
    Services::Reset();
    AnalyticsEvents::isInited = false;
    PlayerPrefs::Install(nullptr);
  }
  // The old inventory is destroyed before the new one is built, so the new one can learn only from
  // the store and the catalogue. References and pointers into the previous inventory end here.
  InventoryManager& Load() {
    inventory.reset();
    inventory = std::make_unique<InventoryManager>(catalogue);
    // Reads r at the time of each draw, so a test may change r after loading.
    inventory->random01 = [this] { return r; };
    return *inventory;
  }
  std::vector<std::string> Sent() const { return analytics->Events(); }

  std::shared_ptr<SkinParameter> catalogue;
  std::unique_ptr<InventoryManager> inventory;
  ScriptedAnalyticsService* analytics = nullptr;
  float r = 0;
};

TEST_F(InventoryTest, FirstStartOwnsDefaultAndUnlockedAndWritesTheirKeys) {
  catalogue->skins[2].unlocked = true;  // C3
  InventoryManager& inv = Load();
  EXPECT_TRUE(inv.HasSkin("C1"));
  EXPECT_TRUE(inv.HasSkin("C3"));
  EXPECT_FALSE(inv.HasSkin("C2"));
  EXPECT_TRUE(PlayerPrefs::HasKey("UNLOCKED_SKIN_C1"));
  EXPECT_TRUE(PlayerPrefs::HasKey("UNLOCKED_SKIN_C3"));
  EXPECT_TRUE(PlayerPrefs::HasKey("UNLOCKED_ZONE_SKINZ1"));  // no underscore after the prefix
  EXPECT_EQ(inv.GetCurrentSkin()->id, "C1");
}

TEST_F(InventoryTest, TheFirstOwnedEmojiIsTheDefaultWhenNoneIsMarked) {
  // Stored in reverse of catalogue order, so the expected E2 cannot come from the order of
  // writing.
  PlayerPrefs::SetInt("UNLOCKED_EMOJIE3", 1);
  PlayerPrefs::SetInt("UNLOCKED_EMOJIE2", 1);
  InventoryManager& inv = Load();
  EXPECT_EQ(inv.defaultEmoji, "E2");  // catalogue order, not the order they were stored
  ASSERT_NE(inv.getCurrentEmoji(), nullptr);
  EXPECT_EQ(inv.getCurrentEmoji()->id, "E2");
}

TEST_F(InventoryTest, NoEmojiOwnedMeansNoEmoji) { EXPECT_EQ(Load().getCurrentEmoji(), nullptr); }

TEST_F(InventoryTest, UnlockingSelectsTheNewSkinAndReUnlockingKeepsTheSelection) {
  InventoryManager& inv = Load();
  inv.UnlockZoneSkin("Z2");
  EXPECT_EQ(PlayerPrefs::GetString("CURRENT_ZONE_SKIN"), "Z2");
  // Selecting the old zone first makes the next line telling: had the repeated unlock selected
  // again, the stored value would be Z2.
  inv.Use(ItemShopType::Zone, "Z1");
  inv.UnlockZoneSkin("Z2");
  EXPECT_EQ(PlayerPrefs::GetString("CURRENT_ZONE_SKIN"), "Z1");
  EXPECT_EQ(inv.GetPlayerZoneSkinList().size(), 2u);
  // An id the catalogue lacks adds nothing; the list stays at Z1 and Z2.
  inv.UnlockZoneSkin("nope");
  EXPECT_EQ(inv.GetPlayerZoneSkinList().size(), 2u);
}

TEST_F(InventoryTest, AnalyticsHearOfANewReportedCarOnly) {
  catalogue->skins[1].isSendAnalytics = true;
  InventoryManager& inv = Load();
  inv.UnlockCardSkin("C2");
  EXPECT_EQ(Sent(), std::vector<std::string>{"Unlock_Car_C2"});
  // Moves the selection off C2, so the repeated unlock is checked for both a second event and a
  // changed selection.
  inv.UseSkin("C1");
  inv.UnlockCardSkin("C2");  // owned already
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetString("CURRENT_SKIN"), "C1");
}

TEST_F(InventoryTest, OwnershipAndSelectionSurviveARestart) {
  Load().UnlockTrailSkin("T3");
  // Unlocked through the same first inventory, which the Load below destroys; what survives comes
  // from the store.
  inventory->UnlockCardSkin("C2");
  InventoryManager& again = Load();
  EXPECT_TRUE(again.HasTrailSkin("T3"));
  EXPECT_EQ(again.getCurrentTrailSkin()->id, "T3");
  EXPECT_EQ(again.GetCurrentSkin()->id, "C2");
}

// A selection the player does not own (an edited store, a removed item) falls back.
TEST_F(InventoryTest, AStoredSelectionNotOwnedFallsBackToTheDefault) {
  struct Case {
    const char* key;
    const char* value;
  };
  // Covers an item that exists but is not owned (C4, Z3, T2) and one the catalogue does not have
  // at all (Gone). All three kinds are checked each time, so a bad value for one must not disturb
  // the others.
  for (const Case& c : {Case{"CURRENT_SKIN", "C4"}, Case{"CURRENT_SKIN", "Gone"}, Case{"CURRENT_ZONE_SKIN", "Z3"},
                        Case{"CURRENT_TRAIL_SKIN", "T2"}}) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    PlayerPrefs::SetString(c.key, c.value);
    InventoryManager& inv = Load();
    EXPECT_EQ(inv.GetCurrentSkin()->id, "C1");
    EXPECT_EQ(inv.getCurrentZoneSkin()->id, "Z1");
    EXPECT_EQ(inv.getCurrentTrailSkin()->id, "T1");
  }
}

TEST_F(InventoryTest, TheRandomDrawGivesEveryCandidateAnEqualShare) {
  catalogue->skins[3].speedBonus = 0;  // C4 becomes drawable: candidates C2, C3, C4
  InventoryManager& inv = Load();
  struct Case {
    float r;
    const char* id;
  };
  // Three candidates split the range at 1/3 and 2/3: 0.32 × 3 = 0.96 falls in the first share,
  // 0.34 × 3 = 1.02 in the second, 0.67 × 3 = 2.01 in the third. A draw of exactly 1 would give
  // index 3, past the end, and must land on the last candidate.
  for (const Case& c : {Case{0, "C2"}, Case{0.32f, "C2"}, Case{0.34f, "C3"}, Case{0.66f, "C3"}, Case{0.67f, "C4"},
                        Case{0.99f, "C4"}, Case{1, "C4"}}) {
    r = c.r;
    ASSERT_NE(inv.getRandomLockedCarSkin(), nullptr);
    EXPECT_EQ(inv.getRandomLockedCarSkin()->id, c.id) << "r = " << c.r;
  }
  for (size_t n = 1; n <= 7; ++n) {
    std::vector<int> hits(n, 0);
    // Sweeps 7000 evenly spaced draws with both 0 and 1 included. For n = 3 each index should get
    // about 2333 of them, and the tolerance of 2 allows for rounding at the borders.
    for (int k = 0; k < 7000; ++k) ++hits[size_t(InventoryManager::DrawIndex(float(k) / 6999.0f, n))];
    for (size_t i = 0; i < n; ++i) EXPECT_NEAR(hits[i], 7000.0 / double(n), 2) << n << " candidates, index " << i;
  }
}

TEST_F(InventoryTest, RandomLockedSkinsLeaveOutFastCarsDearTrailsEarnedAndRandomItems) {
  // The values sit around the limits: a bonus of 15 may still be drawn and 20 may not, a price of
  // 99999 may and 100000 may not. One car and one trail remain, so each draw must return them
  // whatever r is, and no zone remains at all.
  catalogue->skins = {MakeCar({"C1", 0, true}), MakeCar({"Fast", 20}), MakeCar({"Max", 15})};
  catalogue->trailMaterials = {Make<TrailSkin>("T1", true), Make<TrailSkin>("Dear", false, 100000),
                               Make<TrailSkin>("Edge", false, 99999)};
  catalogue->zoneMaterials = {Make<ZoneSkin>("Z1", true), Make<ZoneSkin>("RANDOM"),
                              Make<ZoneSkin>("Quest", false, 0, "Complete quest 3")};
  InventoryManager& inv = Load();
  for (float draw : {0.0f, 0.5f, 1.0f}) {
    r = draw;
    EXPECT_EQ(inv.getRandomLockedCarSkin()->id, "Max");
    EXPECT_EQ(inv.getRandomLockedTrailSkin()->id, "Edge");
    EXPECT_EQ(inv.getRandomLockedZoneSkin(), nullptr);
  }
}

TEST_F(InventoryTest, ARandomUnlockMovesOnFromKindsWithNothingLeft) {
  InventoryManager& inv = Load();
  for (const char* z : {"Z2", "Z3"}) inv.UnlockZoneSkin(z);
  for (const char* t : {"T2", "T3"}) inv.UnlockTrailSkin(t);
  r = 0;  // always the first open kind: zone, then trail, then emoji
  // A kind given -1 takes no part: C2 to C4 are still locked, yet no car is drawn. Zones and
  // trails are used up, which leaves the emojis.
  EXPECT_EQ(inv.unLockRandomItem(-1, 1, 2, 3), "icon_E1");
  EXPECT_TRUE(inv.HasEmoji("E1"));
  EXPECT_EQ(inv.getCurrentEmoji()->id, "E1");
  // E2 and E3 are still locked, but their kind is now switched off too, so nothing can be drawn.
  EXPECT_EQ(inv.unLockRandomItem(-1, 1, 2, -1), "");
}

TEST_F(InventoryTest, AtMostThreeBotsWearNonDefaultZonesUntilOneDies) {
  // Seven zones besides the default, so the limit of three is reached long before the choice runs
  // out.
  catalogue->zoneMaterials = {Make<ZoneSkin>("Z1", true)};
  for (int k = 2; k <= 8; ++k) catalogue->zoneMaterials.push_back(Make<ZoneSkin>("Z" + std::to_string(k)));
  for (ZoneSkin& z : catalogue->zoneMaterials) z.botCanUse = true;
  InventoryManager& inv = Load();
  std::vector<std::string> worn;
  // Stands in for the match's own list of worn zones. It returns the current content of worn at
  // each call, so the test must keep that list up to date itself.
  inv.registeredZoneSkinIds = [&] { return worn; };
  for (int bot = 0; bot < 3; ++bot) {
    const ZoneSkin* z = inv.getZoneBOTSkin();
    EXPECT_NE(z->id, "Z1");
    worn.push_back(z->id);
  }
  EXPECT_EQ(std::set<std::string>(worn.begin(), worn.end()).size(), 3u) << "a zone worn in the match is not handed out";
  // Four other zones are still free here, so the default comes from the limit and not from a
  // shortage.
  EXPECT_EQ(inv.getZoneBOTSkin()->id, "Z1");  // the fourth bot
  // Both steps are needed: botDie gives back the place under the limit, and pop_back takes the
  // zone off the list of those worn.
  inv.botDie(nullptr, nullptr, worn.back());
  worn.pop_back();
  EXPECT_NE(inv.getZoneBOTSkin()->id, "Z1");
}

TEST_F(InventoryTest, BotsWearCarsAndTrailsNobodyElseWearsUntilTheyDie) {
  InventoryManager& inv = Load();
  // Picks the first free candidate each time, which makes the order of the cars predictable.
  r = 0;
  std::vector<const SkinParameter::Skin*> cars;
  for (int k = 0; k < 3; ++k) cars.push_back(inv.getBOTSkin());
  EXPECT_EQ(cars[0]->id, "C2");  // C1 is the human's
  EXPECT_EQ(cars[1]->id, "C3");
  EXPECT_EQ(cars[2]->id, "C4");
  EXPECT_EQ(inv.getBOTSkin()->id, "C1");  // none left: the default, not recorded
  // Only the dead bot's car returns to the pool, so the next bot gets C3 although C2 comes earlier
  // in the catalogue.
  inv.botDie(cars[1], nullptr, "Z1");
  EXPECT_EQ(inv.getBOTSkin()->id, "C3");

  const TrailSkin* t1 = inv.getTrailBOTSkin();
  EXPECT_EQ(t1->id, "T2");
  EXPECT_EQ(inv.getTrailBOTSkin()->id, "T3");
  EXPECT_EQ(inv.getTrailBOTSkin()->id, "T1");  // the default
  inv.botDie(nullptr, t1, "Z1");
  EXPECT_EQ(inv.getTrailBOTSkin()->id, "T2");
}

TEST_F(InventoryTest, TheCarouselWrapsBothWays) {
  InventoryManager& inv = Load();
  inv.UnlockCardSkin("C3");
  inv.UnlockCardSkin("C2");  // acquired last
  struct Case {
    bool next;
    const char* shown;
    const char* selected;
  };
  // Going forward the cycle is C1, C2, C3 and back to C1; going back it is the reverse. The step
  // starts from the car shown, not from the stored one: in the first case C2 is selected already,
  // and next from C1 must still give C2, not C3.
  for (const Case& c : {Case{true, "C1", "C2"}, Case{true, "C2", "C3"}, Case{true, "C3", "C1"},
                        Case{false, "C3", "C2"}, Case{false, "C2", "C1"}, Case{false, "C1", "C2"}}) {
    if (c.next) inv.nextSkin(c.shown);
    else inv.preSkin(c.shown);
    EXPECT_EQ(PlayerPrefs::GetString("CURRENT_SKIN"), c.selected) << (c.next ? "next" : "pre") << " from " << c.shown;
  }
}

// A kill at any moment of a purchase: the journal lets the next start finish it, so the coins
// are spent exactly when the skin is owned.
TEST_F(InventoryTest, APurchaseIsNeverHalfDoneWhateverStepAKillStopsAt) {
  const std::string coinsKey = "coins";
  // Works on whichever store is installed when it is called, so its write counts towards the cut
  // like the inventory's own. It refuses without writing when the price is above the balance.
  const auto spend = [&](int price) {
    const int coins = PlayerPrefs::GetInt(coinsKey);
    if (price > coins) return false;
    PlayerPrefs::SetInt(coinsKey, coins - price);
    return true;
  };
  // Starts at 0, where nothing of the purchase reaches the store, and moves the cut one write
  // later each round.
  for (int stopAfterWrites = 0; stopAfterWrites <= 6; ++stopAfterWrites) {
    SCOPED_TRACE("stopped after " + std::to_string(stopAfterWrites) + " writes");
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    PlayerPrefs::SetInt(coinsKey, 700);
    InventoryManager& inv = Load();
    // Replays the purchase's writes in a fresh store, cut off after `stopAfterWrites` of them.
    int writes = 0;
    // A second store with the same coins and cars as the one inv was loaded from. Filling it
    // directly, before the cut is in place, keeps this preparation out of the write count.
    std::unique_ptr<PreferenceStore> live = MakeMemoryPreferenceStore();
    live->SetInt(coinsKey, 700);
    for (const auto& c : inv.playerSkinList) live->SetInt("UNLOCKED_SKIN_" + c.id, 1);
    // Passes every read on but only the first `stop` changes, deletions included. Later ones are
    // dropped without a sign, so the purchase code runs to its end as if they had worked.
    struct Cut : PreferenceStore {
      PreferenceStore* to;
      int* writes;
      int stop;
      bool GetInt(const std::string& k, int& o) override { return to->GetInt(k, o); }
      bool GetFloat(const std::string& k, float& o) override { return to->GetFloat(k, o); }
      bool GetString(const std::string& k, std::string& o) override { return to->GetString(k, o); }
      // Counts each attempted change, dropped ones too, so once the limit is reached nothing gets
      // through any more.
      bool Let() { return (*writes)++ < stop; }
      void SetInt(const std::string& k, int v) override { if (Let()) to->SetInt(k, v); }
      void SetFloat(const std::string& k, float v) override { if (Let()) to->SetFloat(k, v); }
      void SetString(const std::string& k, const std::string& v) override { if (Let()) to->SetString(k, v); }
      bool HasKey(const std::string& k) override { return to->HasKey(k); }
      void DeleteKey(const std::string& k) override { if (Let()) to->DeleteKey(k); }
      void DeleteAll() override {}
    };
    auto cut = std::make_unique<Cut>();
    // Only borrowed: live and writes must outlast the use of the cut store.
    cut->to = live.get();
    cut->writes = &writes;
    cut->stop = stopAfterWrites;
    PlayerPrefs::Install(std::move(cut));
    // True even at a cut of 0, because Buy does not learn that its writes were dropped.
    EXPECT_TRUE(inv.Buy(ItemShopType::Car, "C3", 500, 700, spend));
    // The "kill": the store keeps what was written; the next start reads it.
    PlayerPrefs::Install(std::move(live));
    InventoryManager& after = Load();
    // The balance is read again from the store, as the cut may have come before or after the coins
    // were taken.
    after.FinishPendingPurchase(PlayerPrefs::GetInt(coinsKey), spend);
    // A further restart, so the checks below see what was really stored and not what `after` holds
    // in memory.
    InventoryManager& settled = Load();
    const bool owned = settled.HasSkin("C3");
    const int coins = PlayerPrefs::GetInt(coinsKey);
    // The two allowed ends are 700 - 500 = 200 with the car, or the full 700 without it. Paid but
    // not owned, or owned but not paid, fails.
    EXPECT_TRUE((owned && coins == 200) || (!owned && coins == 700)) << "owned " << owned << ", coins " << coins;
    // The journal entry must be gone as well, or a later start would find the purchase still
    // pending.
    EXPECT_FALSE(PlayerPrefs::HasKey(InventoryManager::kPendingPurchase));
  }
}

TEST_F(InventoryTest, ABuyTheBalanceCannotPayChangesNothing) {
  // One coin short of the price, the closest balance that must be refused.
  PlayerPrefs::SetInt("coins", 499);
  InventoryManager& inv = Load();
  const auto spend = [](int price) { return price <= 499; };
  EXPECT_FALSE(inv.Buy(ItemShopType::Zone, "Z2", 500, 499, spend));
  EXPECT_FALSE(inv.HasZoneSkin("Z2"));
  EXPECT_FALSE(PlayerPrefs::HasKey("UNLOCKED_ZONE_SKINZ2"));
  // No journal entry may stay behind either, since the next start would try to complete the
  // refused purchase.
  EXPECT_FALSE(PlayerPrefs::HasKey(InventoryManager::kPendingPurchase));
}

TEST(SkinCatalogueTest, ARepeatedIdIsAnErrorNamingTheDocumentAndTheId) {
  // Has to exist before the parsing below, so that the message is caught.
  LogCapture log;
  const SkinParameter c = SkinParameter::FromJson(
      R"({"zoneMaterials": [{"id": "Lava", "price": 1}, {"id": "Ice"}, {"id": "Lava", "price": 2}]})", {},
      "skins/test.json");
  ASSERT_EQ(c.zoneMaterials.size(), 2u);
  // The first entry wins: the price is 1, not the 2 of the repeated one, which is dropped while
  // Ice is kept.
  EXPECT_EQ(c.zoneMaterials[0].price, 1);
  EXPECT_EQ(log.Count("skins/test.json: the id 'Lava' appears twice in 'zoneMaterials'"), 1u);
}
}  // namespace
