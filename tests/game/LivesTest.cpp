// Lives: the start-up refill for the time the game was closed, the refill countdown on the
// app's clock, the life cost at match start, and the energy purchase pop-up.
#include <gtest/gtest.h>

#include <climits>

#include "game/GameManager.h"
#include "game/GameServicesFixture.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "ui/AlertController.h"
#include "ui/ShopBuyEnergy.h"
#include "ui/TimeCountDownController.h"

namespace {
// These tests run the lives in a whole scene: preferences are set before it loads, the fixture's
// clock is moved, buttons are pressed, and counts, stored values and alert texts are read back.
// The reference, a wall-clock time in milliseconds, links the parts: the start-up refill measures
// the closed time from it, a refilled life moves it on, and a match that leaves the cap of 30 sets
// it to now. One life takes a period of 900 s. The refill has already run when a test body begins,
// so a starting state has to be stored in BeforeScene.
constexpr const char* kReference = "LAST_TIME_UPDATELIFE_BY_TIME";
constexpr int64_t kStartWall = 1'721'037'600'000;  // the fixture's wall clock at the scene's start

// The time is stored as decimal text. The "0" default gives stoll something to parse when nothing
// is stored, where an empty string would make it throw.
int64_t StoredReference() { return std::stoll(PlayerPrefs::GetString(kReference, "0")); }

class LivesTest : public GameServicesFixture {
protected:
  TimeCountDownController& countdown() { return *game->timeCountdown; }
  AlertController& alert() { return *AlertController::api(); }
  std::string AlertText() { return TextOf("AlertText"); }
  // Only queues the press, so the caller has to step a frame before it counts. The point is kept
  // so that Release() lifts the pointer where it went down. A failed ASSERT here leaves this
  // helper only, not the calling test.
  void Hold(const std::string& name) {
    GameObject* o = ui().Find(name);
    ASSERT_NE(o, nullptr) << name;
    _held = ui().ScreenPoint(*o->GetComponent<RectTransform>());
    Input::QueuePointer({PointerPhase::Down, 1, _held});
  }
  void Release() { Input::QueuePointer({PointerPhase::Up, 1, _held}); }
  int Amount() { return std::stoi(TextOf("EnergyAmount")); }

private:
  Vec2 _held{};
};

// ---- Start-up refill

struct RefillCase {
  const char* name;
  int lives;              // stored; -1: a first launch (nothing stored)
  int64_t closedSeconds;  // the stored reference lies this long before now (negative: ahead)
  int livesAfter;
  int countdownLeft;      // seconds; -1: not running
  int64_t referenceMoved; // seconds the stored reference moves forward
  bool warned;
};
void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.name; }

class StartupRefillTest : public LivesTest, public ::testing::WithParamInterface<RefillCase> {
  void BeforeScene() override {
    const RefillCase& c = GetParam();
    // A first launch has to find neither key, so nothing is written.
    if (c.lives < 0) return;
    PlayerPrefs::SetInt("LIFE", c.lives);
    // A negative closedSeconds puts the reference ahead of the clock: -3600 stores a time one hour
    // after the start.
    PlayerPrefs::SetString(kReference, std::to_string(kStartWall - c.closedSeconds * 1000));
  }
};

TEST_P(StartupRefillTest, CatchesUpTheTimeClosed) {
  const RefillCase& c = GetParam();
  EXPECT_EQ(game->lifeCount(), c.livesAfter);
  EXPECT_EQ(PlayerPrefs::GetInt("LIFE", -1), c.livesAfter);
  EXPECT_EQ(TextOf("txtHomeLifeCount"), std::to_string(c.livesAfter));
  EXPECT_EQ(countdown().isRunning(), c.countdownLeft >= 0);
  if (c.countdownLeft >= 0) EXPECT_EQ(countdown().getTimeLeft(), c.countdownLeft);
  // On a first launch nothing was stored, so the expected reference is the scene's start itself.
  const int64_t before = c.lives < 0 ? kStartWall : kStartWall - c.closedSeconds * 1000;
  if (c.closedSeconds >= 0) EXPECT_EQ(StoredReference(), before + c.referenceMoved * 1000);
  else EXPECT_EQ(StoredReference(), kStartWall) << "re-anchored to now";
  EXPECT_EQ(Warned("re-anchored"), c.warned);
}

// Closed47Minutes: 2820 s hold 3 whole periods, so 10 lives become 13 and the reference moves 2700
// s (45 min); the 120 s left over leave 780 on the countdown. Closed10Hours: 40 periods would be
// due, but 25 lives stop at 30. Lives above the cap are kept, while the reference still moves on.
INSTANTIATE_TEST_SUITE_P(
    Lives, StartupRefillTest,
    ::testing::Values(RefillCase{"FirstLaunch", -1, 0, 20, 900, 0, false},
                      RefillCase{"Closed47Minutes", 10, 47 * 60, 13, 780, 45 * 60, false},
                      RefillCase{"Closed10Hours", 25, 10 * 3600, 30, -1, 10 * 3600, false},
                      RefillCase{"AboveTheCap", 32, 2 * 3600, 32, -1, 2 * 3600, false},
                      RefillCase{"ClockSetBackAnHour", 10, -3600, 10, 900, 0, true},
                      RefillCase{"DateFarInTheFuture", 10, -400LL * 24 * 3600, 10, 900, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The running countdown

class TenLives : public LivesTest {
  void BeforeScene() override { PlayerPrefs::SetInt("LIFE", lives); }

protected:
  int lives = 10;
};

TEST_F(TenLives, TimeAwayCountsAndEachPeriodAddsOneLife) {
  // The clock jumps without frames, so the single step after it must notice the 899 s at once and
  // still give nothing, one second short of the period.
  clock.Advance(899);  // out of focus: no frames
  Step(1);
  EXPECT_EQ(game->lifeCount(), 10);
  clock.Advance(1.5);
  StepSeconds(1.1f);
  EXPECT_EQ(game->lifeCount(), 11);
  // The life may have come at any frame of the 1.1 s just stepped, hence the tolerance of 1200 ms.
  EXPECT_NEAR(double(StoredReference()), double(clock.wallMs), 1200) << "the new period starts when the life came";
  EXPECT_NEAR(countdown().getTimeLeft(), 900, 2) << "the next period runs";
}

class TwentyNineLives : public TenLives {
public:
  // The constructor runs before BeforeScene, which stores this value as the starting count.
  TwentyNineLives() { lives = 29; }
};

TEST_F(TwentyNineLives, StartingTheCountdownAgainLeavesOneRoutineAndTheCapHolds) {
  game->checkLifeCountDown(0, true);
  game->checkLifeCountDown(0, true);
  countdown().initTimeCountDown(900, 900, 0, [this] { game->addMoreLife(); });
  clock.Advance(900);
  StepSeconds(3);
  EXPECT_EQ(game->lifeCount(), 30) << "one life per period, never past the cap";
  EXPECT_FALSE(countdown().isRunning());
  EXPECT_EQ(TextOf("LifeCountdownText"), "Full");
}

// ---- The cost of a match

struct CostCase {
  const char* name;
  int top1, combo;
  bool costs;
};
void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }
class MatchCostTest : public LivesTest, public ::testing::WithParamInterface<CostCase> {
  // A full count with an old reference: the countdown is at rest until a match takes a life.
  void BeforeScene() override {
    PlayerPrefs::SetInt("LIFE", 30);
    PlayerPrefs::SetString(kReference, std::to_string(kStartWall - 3600 * 1000));  // an hour at the cap
    PlayerPrefs::SetInt("is_top_1", GetParam().top1);
    PlayerPrefs::SetInt("hightest_combo", GetParam().combo);
  }
};

TEST_P(MatchCostTest, ALifeOnceThePlayerHasLedOrStreaked) {
  const CostCase& c = GetParam();
  EXPECT_FALSE(countdown().isRunning());
  game->Play(false);
  EXPECT_EQ(game->lifeCount(), c.costs ? 29 : 30);
  if (!c.costs) return;
  // Leaving "full" starts a whole period: reopening at once gives no free life.
  EXPECT_EQ(countdown().getTimeLeft(), 900);
  // The match cost takes effect without a frame in between, so the times agree to the millisecond.
  EXPECT_EQ(StoredReference(), clock.wallMs);
  game->Play(false);
  EXPECT_EQ(game->lifeCount(), 29) << "a second Play while a match runs costs nothing";
  // Reopening runs the start-up refill again. A reference left a whole period or more behind would
  // hand the spent life straight back.
  Restart();
  EXPECT_EQ(game->lifeCount(), 29);
  EXPECT_NEAR(countdown().getTimeLeft(), 900, 1);
}

// Either condition is enough: having led costs a life even with no streak, and without a lead a
// streak of 4 is still free while 5 is not.
INSTANTIATE_TEST_SUITE_P(Lives, MatchCostTest,
                         ::testing::Values(CostCase{"NewPlayerPlaysFree", 0, 4, false},
                                           CostCase{"HasLed", 1, 0, true}, CostCase{"StreakOfFive", 0, 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivesTest, AboveTheCapMatchesCountDownWithoutRefill) {
  game->setLifeCount(32);
  PlayerPrefs::SetInt("is_top_1", 1);
  for (int expected : {31, 30}) {
    game->Play(false);
    // Ends the match by hand; while it is set, the next Play would count as a second press and
    // cost nothing.
    game->isPLaying = false;
    EXPECT_EQ(game->lifeCount(), expected);
    EXPECT_FALSE(countdown().isRunning()) << expected;
  }
  // The step from 30 to 29 is the first to fall below the cap, so only now does the countdown
  // start.
  game->Play(false);
  EXPECT_EQ(game->lifeCount(), 29);
  EXPECT_TRUE(countdown().isRunning());
}

TEST_F(LivesTest, NoLivesLeftOffersEnergyAndStartsNothing) {
  game->setLifeCount(0);
  game->Play(false);
  EXPECT_FALSE(game->isPLaying);
  EXPECT_FALSE(registry().myPlayer);
  EXPECT_TRUE(alert().isShowing);
  EXPECT_EQ(AlertText(), "Not enough Energy\n Watch video to receive 10 Energy");
  ASSERT_TRUE(Press("AlertCancel"));  // "Buy Energy"
  EXPECT_TRUE(Shown("EnergyPopup"));
}

TEST_F(LivesTest, ReplayWithoutLivesOffersThePurchase) {
  game->setLifeCount(0);
  game->ReplayEndGame();
  EXPECT_FALSE(game->isPLaying);
  EXPECT_EQ(AlertText(), "Not enough Energy");
  EXPECT_FALSE(Shown("AlertCancel"));
  ASSERT_TRUE(Press("AlertOk"));
  EXPECT_TRUE(Shown("EnergyPopup"));
  // The same call that was refused starts a match once there are lives, which shows that the
  // refusal left nothing blocked.
  game->setLifeCount(3);
  ASSERT_TRUE(Press("EnergyClose"));
  game->ReplayEndGame();
  EXPECT_TRUE(game->isPLaying);
}

// ---- The energy pop-up

struct AmountCase {
  int coins;
  int pressesOfPlus;
  int amount;
  const char* price;
};

// One energy costs 500. With 1200 coins five presses stop at 2 (1000). With 300 coins not even one
// is covered, yet the amount stays at its minimum of 1 and shows 500. With 5000 coins two presses
// give 3 (1500). Minus then plus must come back to the same amount.
TEST_F(LivesTest, TheAmountStaysWithinWhatTheCoinsPayFor) {
  for (const AmountCase& c : {AmountCase{1200, 5, 2, "1000"}, AmountCase{300, 3, 1, "500"}, AmountCase{5000, 2, 3, "1500"}}) {
    // Empties the purse first, so each case has exactly its own coins and none from the case
    // before.
    game->SpendCoins(game->Coins());
    game->AddCoins(c.coins);
    game->showPopBuyEnergy();
    Step(1);
    for (int i = 0; i < c.pressesOfPlus; ++i) ASSERT_TRUE(Press("EnergyPlus"));
    ASSERT_TRUE(Press("EnergyMinus"));
    ASSERT_TRUE(Press("EnergyPlus"));
    EXPECT_EQ(Amount(), c.amount) << c.coins;
    EXPECT_EQ(TextOf("EnergyPrice"), c.price);
    ASSERT_TRUE(Press("EnergyClose"));
  }
  // With 300 coins buying is refused.
  game->SpendCoins(game->Coins());
  game->AddCoins(300);
  game->showPopBuyEnergy();
  Step(1);
  ASSERT_TRUE(Press("EnergyBuy"));
  EXPECT_EQ(AlertText(), "Not enough gold to buy Energy");
  ASSERT_TRUE(Press("AlertOk"));
  EXPECT_EQ(game->Coins(), 300);
}

TEST_F(LivesTest, HoldingPlusStepsAtOnceAfterHalfASecondThenEveryTwentiethOfASecond) {
  // Enough for 200 energy, so the coin limit cannot stop the repeats and be taken for a timing
  // result.
  game->AddCoins(100000);
  game->showPopBuyEnergy();
  Step(1);
  Hold("EnergyPlus");
  Step(1);
  EXPECT_EQ(Amount(), 2) << "one step at once";
  StepSeconds(0.4f);
  EXPECT_EQ(Amount(), 2);
  StepSeconds(0.15f);  // 0.55 s held
  EXPECT_GE(Amount(), 3);
  EXPECT_LE(Amount(), 4);
  // Ten repeats fit in the half second after the delay, so 2 becomes 12; the upper bounds leave
  // room for frame timing.
  StepSeconds(0.45f);  // 1 s held: 0.5 s of repeats every 0.05 s
  EXPECT_GE(Amount(), 12);
  EXPECT_LE(Amount(), 14);
  Release();
  // The release is only queued; this frame delivers it before the amount is noted.
  Step(1);
  const int held = Amount();
  StepSeconds(1);
  EXPECT_EQ(Amount(), held) << "release stops the steps";
}

TEST_F(LivesTest, ShowingThePopupAgainBuysOnce) {
  game->AddCoins(1000);
  const int lives = game->lifeCount();
  game->showPopBuyEnergy();
  game->showPopBuyEnergy();
  Step(1);
  ASSERT_TRUE(Press("EnergyBuy"));
  EXPECT_EQ(AlertText(), "Use <color=#FDCF00>500 Gold</color> to buy <color=#3B77AE>1 Energy</color>");
  EXPECT_EQ(alert().queued(), 0u) << "one question, not one per showing";
  // The first OK confirms the purchase, the second dismisses the success message.
  ASSERT_TRUE(Press("AlertOk"));
  EXPECT_EQ(AlertText(), "You buy <color=#3B77AE>1 Energy</color> successfull");
  ASSERT_TRUE(Press("AlertOk"));
  EXPECT_EQ(game->Coins(), 500);
  EXPECT_EQ(game->lifeCount(), lives + 1);
  EXPECT_EQ(PlayerPrefs::GetInt("playerCoin", -1), 500);
  EXPECT_EQ(PlayerPrefs::GetInt("LIFE", -1), lives + 1);
  EXPECT_FALSE(Shown("EnergyPopup"));
  EXPECT_FALSE(alert().isShowing);
}

TEST_F(LivesTest, CoinsGoneBeforeTheConfirmationSpendNothing) {
  game->AddCoins(1000);
  const int lives = game->lifeCount();
  game->showPopBuyEnergy();
  Step(1);
  ASSERT_TRUE(Press("EnergyPlus"));
  ASSERT_TRUE(Press("EnergyBuy"));
  // The question was asked for 2 energy (1000 coins) while they were there. Only 400 remain at the
  // OK, so the price has to be checked again at that moment.
  ASSERT_TRUE(game->SpendCoins(600));  // spent elsewhere while the question is open
  // Spending or adding zero succeeds and leaves the coins as they are.
  game->SpendCoins(0);
  game->AddCoins(0);
  ASSERT_TRUE(game->SpendCoins(0));
  ASSERT_EQ(game->Coins(), 400);
  ASSERT_TRUE(Press("AlertOk"));
  EXPECT_EQ(AlertText(), "Not enough gold to buy Energy");
  EXPECT_EQ(game->Coins(), 400) << "never below what is there";
  EXPECT_EQ(game->lifeCount(), lives);
}

// Time still left blocks a purchase, and a negative time is stored as 0. A purchase takes 3000
// coins (5000 to 2000) and sets 900; the next one is refused with 2000 and changes nothing.
TEST_F(LivesTest, MiniMapTimeIsBoughtOnlyWhenUsedUp) {
  EXPECT_EQ(game->timeRemainMiniMap(), 3600);
  game->AddCoins(5000);
  game->setTimeRemainMiniMap(200);
  game->buyMinimapInGamePlay();
  EXPECT_EQ(game->Coins(), 5000);
  game->setTimeRemainMiniMap(-10);
  EXPECT_EQ(game->timeRemainMiniMap(), 0);
  game->buyMinimapInGamePlay();
  EXPECT_EQ(game->Coins(), 2000);
  EXPECT_EQ(game->timeRemainMiniMap(), 900);
  game->setTimeRemainMiniMap(0);
  game->buyMinimapInGamePlay();
  EXPECT_EQ(game->Coins(), 2000) << "3000 coins are needed";
  EXPECT_EQ(game->timeRemainMiniMap(), 0);
}
}  // namespace
