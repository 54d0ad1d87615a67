// Growth and kills: experience and levels, the kill-streak rewards, labels and window.
#include <set>
#include <string>

#include "MatchFixture.h"
#include "bots/IA.h"
#include "match/FollowTarget.h"
#include "match/KillComboController.h"
#include "match/ProgressCanvas.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/VisualFeedback.h"

namespace {
using GrowthTest = MatchFixture;

TEST(StreakRewardTest, CoinsForStreaksOfOneToSixteenKills) {
  // Up to 13 kills each reward is the one before times 1.5, rounded down at every step: 15 x 1.5 =
  // 22.5 gives 22, and 22 x 1.5 = 33. Rounding only at the end would give 50 for five kills
  // instead of 49. From 14 kills on each step adds 1000.
  const int kRewards[] = {10, 15, 22, 33, 49, 73, 109, 163, 244, 366, 549, 823, 1234, 2234, 3234, 4234};
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(Player::caculateCoinBySkillMultiple(n), kRewards[n - 1]) << n << " kills";
}

TEST(StreakLabelTest, LabelsByStreakLength) {
  // Lengths below 1 have no label and 8 or more share the last one. The texts are compared letter
  // for letter, so a change of spelling in the game has to be made here too.
  const std::pair<int, const char*> kLabels[] = {
      {-1, ""},           {0, ""},           {1, "Kill!"},        {2, "Double kill!"},
      {3, "Triple kill!"}, {4, "Quarda kill!"}, {5, "Penta kill!"}, {6, "Unstopable!"},
      {7, "Legend Kill!"}, {8, "GodLike!"},    {12, "GodLike!"}};
  for (const auto& [n, label] : kLabels) EXPECT_EQ(KillComboController::getComboLableByCombo(n), label) << n;
}

// A frozen human in a match and bots it kills, one after another.
class KillFixture : public MatchFixture {
public:
  Player* human = nullptr;
  void SetUp() override {
    MatchFixture::SetUp();
    human = StartMatchAndLand();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use `human`
    // without checking it again.
    ASSERT_NE(human, nullptr);
    Freeze(human);
  }
  // The kill is credited through _killer, which must be set before Die. Adding the bot runs one
  // frame, so a row of calls takes a few frames and stays well inside the streak window.
  void Kill() {
    Player* bot = AddStillBotPlayer({-40, 0});
    bot->_killer = human;
    bot->Die();
  }
};

struct WindowCase {
  std::string name;
  // Creating the second victim adds one more frame, far too little to carry 29 over the limit of
  // 30.
  float gap;  // seconds between two kills
  // Streak length to the number of times it was reached. Each kill counts the length it brings:
  // two chained kills give one 1 and one 2, two separate kills give 1 twice.
  std::map<int, int> combos;
  int gold;
};

const WindowCase kWindowCases[] = {
    {"WithinTheWindowTheStreakGrows", 29, {{1, 1}, {2, 1}}, 10 + 15},
    {"AfterItTwoStreaksOfOne", 31, {{1, 2}}, 10 + 10},
};

class ComboWindowTest : public KillFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ComboWindowTest, KillsChainWithinThirtySeconds) {
  const WindowCase& c = GetParam();
  Kill();
  KillComboController& countdown = *KillComboController::Instance;
  EXPECT_TRUE(countdown.shown);
  EXPECT_EQ(countdown.txtKillText, "Kill!");
  StepSeconds(c.gap);
  Kill();
  // The total of kills is 2 in both cases; only the streak depends on the gap.
  EXPECT_EQ(human->_killCount, 2);
  EXPECT_EQ(human->comboInMatch, c.combos);
  EXPECT_EQ(human->goldForKill, c.gold);
  // Half a second past the window after the last kill, so the streak is over in both cases.
  StepSeconds(30.5f);
  EXPECT_EQ(human->_serialKillCount, 0) << "the window ran out";
  EXPECT_FALSE(countdown.shown);
}

INSTANTIATE_TEST_SUITE_P(Windows, ComboWindowTest, ::testing::ValuesIn(kWindowCases),
                         [](const auto& info) { return info.param.name; });

using StreakTest = KillFixture;

TEST_F(StreakTest, LongStreaksShowTheirLengthAndPayMore) {
  for (int i = 0; i < 9; ++i) Kill();
  const KillComboController& countdown = *KillComboController::Instance;
  EXPECT_EQ(countdown.txtKillText, "GodLike!");
  EXPECT_EQ(countdown.txtComboGodLike, "x9");
  // The longest streak and how often it was reached.
  EXPECT_EQ(human->BestCombo(), std::make_pair(9, 1));
  // Every kill of the streak pays for the length it reached, not just the last one: 10 + 15 + 22 +
  // 33 + 49 + 73 + 109 + 163 + 244 = 718.
  int paid = 0;
  for (int n = 1; n <= 9; ++n) paid += Player::caculateCoinBySkillMultiple(n);
  EXPECT_EQ(human->goldForKill, paid);
  EXPECT_TRUE(human->comboEffect && human->comboEffect->activeSelf());
  // Ends the streak by hand instead of waiting for the window to run out.
  human->timeOutComboKill();
  EXPECT_FALSE(human->comboEffect->activeSelf());
}

TEST_F(GrowthTest, TwoHundredFiftyExperienceIsTwoLevelsAndFifty) {
  Player* bot = AddStillBotPlayer({-40, 0});
  FollowTarget* label = bot->_playerNameObject->GetComponent<FollowTarget>();
  // Copied before the experience is added, because growing moves the label and only the change is
  // checked.
  const Vec3 labelStart = label->offset;
  // Each level costs 100: 250 takes the bot from level 1 to 3 and leaves 50.
  bot->AddXp(250);
  EXPECT_EQ(bot->_level, 3);
  EXPECT_EQ(bot->_currentXP, 50);
  // Growing takes time; the values below are read after it has ended.
  StepSeconds(0.4f);
  EXPECT_NEAR(bot->transform().localScale.x, 1.2f, 1e-4f);
  EXPECT_NEAR(bot->transform().position().z, -0.1f, 1e-4f) << "it grows towards the camera";
  EXPECT_NEAR(label->offset.y, labelStart.y + 0.1f, 1e-4f);
  EXPECT_NEAR(label->offset.z, labelStart.z - 0.1f, 1e-4f);
  EXPECT_NEAR(bot->Crown->GetComponent<FollowTarget>()->offset.z, -(1 + 2 * 0.05f), 1e-5f)
      << "a car without crown height lifts the crown 0.05 a level";

  bot->AddXp(-80);
  EXPECT_EQ(bot->_currentXP, -30) << "experience may go below zero";
  EXPECT_EQ(bot->_level, 3) << "levels never go down";
}

TEST_F(GrowthTest, WithLevelsFromKillsABotKillerGainsALevelAKillAndNoStreak) {
  // Both settings run in one scene, so the killer and its territory are removed at the end of each
  // round.
  for (const bool levelKill : {true, false}) {
    game->EnableLevelKill = levelKill;
    Player* killer = AddStillBotPlayer({60, 0});
    for (int i = 0; i < 2; ++i) {
      Player* victim = AddStillBotPlayer({-40, 0});
      victim->_killer = killer;
      victim->Die();
    }
    EXPECT_EQ(killer->_killCount, 2);
    EXPECT_EQ(killer->_level, levelKill ? 3 : 1) << "levels from kills " << levelKill;
    // Streaks and their gold are kept for the human; a bot's kills only raise its count and, with
    // the setting on, its level.
    EXPECT_TRUE(killer->comboInMatch.empty());
    EXPECT_EQ(killer->goldForKill, 0);
    Freeze(killer);
    killer->PlayerZone()->Die();
    scene->Destroy(&killer->gameObject());
    Step(1);
  }
}

// With levels from ground, bots start with 0 to 249 experience: levels 1 to 3.
TEST_F(GrowthTest, BotsStartWithSomeExperienceWhenLevelsAreOn) {
  for (const bool levelZone : {false, true}) {
    game->EnableLevelZone = levelZone;
    std::set<int> starts;
    for (int i = 0; i < 30; ++i) {
      // Six columns from -50 to 50 and five rows from -40 to 40, 20 apart, so circles of radius 3
      // do not touch.
      Player* bot = AddStillBotPlayer({float(i % 6) * 20 - 50, float(i / 6) * 20 - 40});
      // Puts the start value together again from level and rest: level 3 with 40 was 240.
      const int xp = (bot->_level - 1) * 100 + bot->_currentXP;
      EXPECT_GE(xp, 0);
      EXPECT_LT(xp, 250);
      starts.insert(xp);
      EXPECT_EQ(bot->_currentProgressCanvas.get() != nullptr, levelZone) << "the level bar comes with the mode";
    }
    if (levelZone) {
      // Thirty draws from 250 values may repeat, so only a good spread is asked for. The fixture
      // seeds the random numbers, which keeps the result the same from run to run.
      EXPECT_GT(starts.size(), 15u) << "drawn at random";
      EXPECT_GT(*starts.rbegin(), 200);
    } else {
      EXPECT_EQ(starts, std::set<int>{0});
    }
    // Walks a copy, since removing players can change the registry's own list during the loop.
    for (Player* p : std::vector<Player*>(registry().Players())) {
      p->PlayerZone()->Die();
      scene->Destroy(&p->gameObject());
    }
    Step(1);
  }
}

// The level bar fills with the experience towards the next level; a level-up fills it first.
TEST_F(GrowthTest, TheLevelBarShowsTheWayToTheNextLevel) {
  // Must be set before the bot is made, because the bar is created along with it.
  game->EnableLevelZone = true;
  Player* bot = AddStillBotPlayer({-40, 0});
  ProgressCanvas* bar = bot->_currentProgressCanvas.get();
  ASSERT_NE(bar, nullptr);
  // Clears the random start value, so 40 of the 100 needed fills the bar to exactly 0.4.
  bot->_currentXP = 0;
  bot->AddXp(40);
  StepSeconds(0.35f);
  EXPECT_NEAR(bar->fillAmount, 0.4f, 1e-3f);
  const int level = bot->_level;
  // 40 + 80 = 120: one level up with 20 left, so the bar runs to full first and then to 0.2. The
  // two waits below catch it at each stage.
  bot->AddXp(80);
  ASSERT_EQ(bot->_level, level + 1);
  StepSeconds(0.15f);
  EXPECT_GT(bar->fillAmount, 0.95f) << "full at the level-up";
  StepSeconds(0.2f);
  EXPECT_NEAR(bar->fillAmount, 0.2f, 1e-3f);
  bot->AddXp(-50);  // below zero the bar is empty
  StepSeconds(0.35f);
  EXPECT_EQ(bar->fillAmount, 0.0f);
}

// The human's level-up widens the view (15 + 0.75 a level) and says "Size Up!" 0.5 s later.
TEST_F(GrowthTest, TheHumansLevelUpWidensTheViewAndSaysSo) {
  game->EnableLevelZone = true;
  game->EnableFeedbacks = true;
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Freeze(human);
  UIManager& hub = *UIManager::Instance;
  StepSeconds(3);  // earlier pop-ups are over
  // Earlier pop-ups may still be in the list, so only the increase counts.
  const size_t queued = hub.lstFeedBack.size();
  // Brings the total to exactly 400, which is four levels above the first.
  human->AddXp(400 - human->_currentXP);
  ASSERT_EQ(human->_level, 5);
  // Checks at 0.4 and 0.6 seconds enclose the delay of 0.5: nothing yet at the first, one pop-up
  // at the second.
  StepSeconds(0.4f);
  EXPECT_EQ(hub.lstFeedBack.size(), queued);
  StepSeconds(0.2f);
  ASSERT_EQ(hub.lstFeedBack.size(), queued + 1);
  std::vector<VisualFeedback*> popups;
  hub.references.Game->GetComponentsInChildren<VisualFeedback>(popups);
  ASSERT_FALSE(popups.empty());
  EXPECT_EQ(popups.back()->text->text, "Size Up!");
  const Camera* view = game->gameplayCamera->GetComponent<Camera>();
  EXPECT_NEAR(view->orthographicSize, 18.01f, 1e-3f) << "15 + 4 levels x 0.75, floored, + 0.01";
}

// With levels on, a bot's speed gains up to 4 and its turning up to 2 from level 1 to 20.
TEST_F(GrowthTest, BiggerBotsMoveFasterAndTurnQuickerWhenLevelsAreOn) {
  struct Case {
    bool levelZone, levelKill;
    int level;
    float speed;  // units per second
    float turn;   // the turning factor
  };
  // The gain follows (level - 1) / 19 and stops at level 20. Level 10 is 9/19 of the way: speed
  // about 11.89, turning about 8.95. Level 35 gets no more than level 20, both settings together
  // do not add up, and with both off the level has no effect.
  const Case cases[] = {
      {false, false, 20, 10, 8},
      {true, false, 1, 10, 8},
      {true, false, 20, 14, 10},
      {false, true, 20, 14, 10},
      {true, false, 10, 10 + 4 * 9.0f / 19, 8 + 2 * 9.0f / 19},
      {true, true, 35, 14, 10},
  };
  for (const Case& c : cases) {
    game->EnableLevelZone = c.levelZone;
    game->EnableLevelKill = c.levelKill;
    Player* bot = AddStillBotPlayer({-40, 0});
    bot->_level = c.level;
    // Switched off so that the bot's own steering does not replace the target set by hand below.
    bot->gameObject().GetComponent<IA>()->SetEnabled(false);
    bot->transform().SetRotation(RotationZ(0));  // heading +y
    bot->_ia->_pointToReach = bot->transform().position() + Vec3(100, 0, 0);  // a quarter turn to its right
    const float headingBefore = bot->transform().eulerZ();
    bot->_started = true;
    Step(1);
    auto* body = bot->gameObject().GetComponent<Rigidbody2D>();
    EXPECT_NEAR(glm::length(body->velocity), c.speed, 1e-3f) << "level " << c.level;
    // A step blends the heading a fraction turn × dt of the way (as unit quaternions).
    const float t = c.turn * kDt, half = glm::radians(45.0f);
    const float expected = 2 * glm::degrees(std::atan(t * std::sin(half) / (1 - t + t * std::cos(half))));
    float turned = headingBefore - bot->transform().eulerZ();
    // Brings the difference into -180 to 180, as headings jump at 360: -348 becomes 12.
    turned = std::fmod(turned + 540.0f, 360.0f) - 180.0f;
    EXPECT_NEAR(turned, expected, 0.05f) << "level " << c.level;
    Freeze(bot);
    scene->Destroy(&bot->gameObject());
    bot->PlayerZone()->Die();
    Step(1);
  }
}

// Share gains with levels from ground: a bot gets 100 experience a percentage point, the human 20.
TEST_F(GrowthTest, SharesPayBotsFiveTimesTheHumansExperience) {
  game->EnableLevelZone = true;
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Freeze(human);
  Player* bot = AddStillBotPlayer({-40, 0});
  for (Player* p : {human, bot}) {
    p->_currentXP = 0;
    p->_expToGrow = 1000000;  // no level-up resets the count
    // The gain is measured, not assumed, because it depends on the share held before. GrowTo
    // updates the share, and that update pays the experience.
    const float before = p->_zonePercent;
    GrowTo(p->PlayerZone(), 20);
    const float delta = p->_zonePercent - before;
    ASSERT_GT(delta, 1.0f);
    // Rounded to the nearest whole number, not cut off: a gain of 3.126 points pays a bot 313 and
    // the human 63.
    EXPECT_EQ(p->_currentXP, int(std::nearbyint(delta * (p->IsIA ? 100.0f : 20.0f)))) << (p->IsIA ? "bot" : "human");
  }
}
}  // namespace
