// Purchases against a kill of the process: a child buys skin after skin from a store on disk
// and is killed with SIGKILL at a seeded moment; the next start (the parent, reopening the
// store) finishes an interrupted purchase, after which the coins spent are exactly the prices
// of the skins owned.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <random>
#include <thread>

#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"
#include "progression/InventoryManager.h"

namespace {
constexpr int kTrails = 60;
constexpr int kStartCoins = 1000000;
const std::string kCoins = "coins";

std::shared_ptr<SkinParameter> Catalogue() {
  auto c = std::make_shared<SkinParameter>();
  for (int k = 0; k < kTrails; ++k) {
    TrailSkin t;
    t.id = "T" + std::to_string(k);
    t.defaultSkin = k == 0;
    t.price = 100 + k;
    c->trailMaterials.push_back(t);
  }
  return c;
}

bool Spend(int price) {
  const int coins = PlayerPrefs::GetInt(kCoins, kStartCoins);
  if (price > coins) return false;
  PlayerPrefs::SetInt(kCoins, coins - price);
  return true;
}

// Buys every trail, writing a byte on `acks` after each purchase.
[[noreturn]] void BuyEverything(const std::string& db, int acks) {
  PlayerPrefs::Install(OpenSqlitePreferenceStore(db));
  InventoryManager inventory(Catalogue());
  for (const TrailSkin& t : inventory.skinParameter->trailMaterials) {
    if (inventory.HasTrailSkin(t.id)) continue;
    inventory.Buy(ItemShopType::Trail, t.id, t.price, PlayerPrefs::GetInt(kCoins, kStartCoins), Spend);
    const char ack = 1;
    if (write(acks, &ack, 1) != 1) break;
  }
  _exit(0);
}

TEST(PurchaseKillTest, CoinsSpentMatchTheSkinsOwnedAfterAKillAtAnyMoment) {
  TempFolder folder;
  std::mt19937 seeded(7);
  int interrupted = 0, bought = 0;
  for (int round = 0; round < 24; ++round) {
    const std::string db = folder / ("prefs" + std::to_string(round) + ".db");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      BuyEverything(db, fds[1]);
    }
    close(fds[1]);
    // After a seeded number of purchases, and a seeded moment into the next one.
    const int purchases = std::uniform_int_distribution<int>(1, kTrails / 2)(seeded);
    char ack = 0;
    for (int k = 0; k < purchases && read(fds[0], &ack, 1) == 1; ++k) {}
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 120)(seeded)));
    kill(child, SIGKILL);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    interrupted += WIFSIGNALED(status);

    PlayerPrefs::Install(OpenSqlitePreferenceStore(db));
    {
      InventoryManager inventory(Catalogue());
      inventory.FinishPendingPurchase(PlayerPrefs::GetInt(kCoins, kStartCoins), Spend);
      int owedFor = 0;
      for (const TrailSkin& t : inventory.skinParameter->trailMaterials)
        if (inventory.HasTrailSkin(t.id) && !t.defaultSkin) owedFor += t.price;
      EXPECT_EQ(kStartCoins - PlayerPrefs::GetInt(kCoins, kStartCoins), owedFor) << "round " << round;
      bought += owedFor > 0 && owedFor < kStartCoins;
      EXPECT_FALSE(PlayerPrefs::HasKey(InventoryManager::kPendingPurchase));
    }
    PlayerPrefs::Install(nullptr);
  }
  EXPECT_GT(interrupted, 0) << "some rounds were killed while buying";
  EXPECT_GT(bought, 0) << "some were killed after buying began";
}
}  // namespace
