// The end screen after a match as a player goes through it: the result and its coins paid
// once (also when the game is killed in the middle of the payout), a step that fails costing
// no coins, "Watch replay" for this match's replay only, play again without the home steps,
// the rating offer on the app's clock, the mini-map's time kept, the hide-UI flag, and the
// gallery read back at start with its links to kept replays.
#include <gtest/gtest.h>

#include <stdexcept>

#include "bots/NameManager.h"
#include "common/LocalDateTime.h"
#include "game/MapsManager.h"
#include "game/PopupVideoReward.h"
#include "geometry/LogCapture.h"
#include "match/MatchFixture.h"
#include "platform/render/Image.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "replay/ReplayStore.h"
#include "ui/GalleryLayout.h"
#include "ui/HubFixture.h"
#include "ui/TimeCountDownController.h"

namespace {
// A store that, once `writesLeft` reaches 0, drops every write: the game was killed there.
class CutStore : public PreferenceStore {
public:
  CutStore(PreferenceStore& inner, int writesLeft) : _inner(inner), _left(writesLeft) {}
  bool GetInt(const std::string& k, int& out) override { return _inner.GetInt(k, out); }
  bool GetFloat(const std::string& k, float& out) override { return _inner.GetFloat(k, out); }
  bool GetString(const std::string& k, std::string& out) override { return _inner.GetString(k, out); }
  void SetInt(const std::string& k, int v) override {
    if (Write()) _inner.SetInt(k, v);
  }
  void SetFloat(const std::string& k, float v) override {
    if (Write()) _inner.SetFloat(k, v);
  }
  void SetString(const std::string& k, const std::string& v) override {
    if (Write()) _inner.SetString(k, v);
  }
  bool HasKey(const std::string& k) override { return _inner.HasKey(k); }
  void DeleteKey(const std::string& k) override {
    if (Write()) _inner.DeleteKey(k);
  }
  void DeleteAll() override {
    if (Write()) _inner.DeleteAll();
  }

private:
  bool Write() {
    if (_left == 0) return false;
    if (_left > 0) --_left;
    return true;
  }
  PreferenceStore& _inner;
  int _left;
};

constexpr int kUnlimited = -1;
}  // namespace

class EndScreenTest : public HubFixture {
protected:
  void BeforeScene() override {
    disk = MakeMemoryPreferenceStore();
    disk->SetInt("accept_private_policy", 1);
    PlayerPrefs::Install(std::make_unique<CutStore>(*disk, kUnlimited));
  }
  // The game killed now and started again on what the store holds.
  void Restart() {
    scene.reset();
    PlayerPrefs::Install(std::make_unique<CutStore>(*disk, kUnlimited));
    scene = std::make_unique<Scene>();
    refs = BuildGameScene(*scene);
    game = GameManager::api();
    game->isFinishIntro = true;
    game->NbPlayers = game->nbPlayerMax = 1;
    if (auto* env = EnvironmentController::api()) env->SetEnabled(false);
    hub = UIManager::Instance;
    scene->System<RenderSystem>().SetTargetSize(kWidth, kHeight);
    Step(4);
  }
  // A match whose human reached `share` percent with these results, ended by its final death.
  Player* EndMatch(int gold, int kills, int streak, float secondsTop) {
    Player* human = StartMatchAndLand();
    EXPECT_NE(human, nullptr);
    if (!human) return nullptr;
    human->goldForKill = gold;
    human->_killCount = kills;
    if (streak > 0) human->comboInMatch[streak] = 1;
    human->isInTopInTop1 = false;  // the lead as the test sets it
    human->totalTimeTop1 = secondsTop;
    human->_killer = human;
    human->Die();
    StepSeconds(2.1f);
    EXPECT_EQ(ShownGroups(), "GameOver");
    return human;
  }
  bool Shown(const std::string& name) { return ui().Find(name) != nullptr; }
  void MakeRatingDue() {
    hub->timeLogined = 2;
    hub->isShowRatingApp = false;
    PlayerPrefs::SetString("FirstDayLogin", "111999");
    PopupVideoReward::connectedInternet = true;
  }
  void TearDown() override {
    PopupVideoReward::connectedInternet = false;
    HubFixture::TearDown();
  }
  std::unique_ptr<PreferenceStore> disk;
};

TEST_F(EndScreenTest, TheResultIsShownAndItsCoinsPaidOnce) {
  game->AddCoins(10);
  EndMatch(95, 3, 3, 42.7f);
  const float share = hub->endScore;
  const int scoreCoins = GameManager::GetCoinsRewardFromScore(share);
  ASSERT_GT(scoreCoins, 0);
  EXPECT_EQ(TextOf("CoinsRewardScore"), "+" + std::to_string(scoreCoins));
  EXPECT_EQ(TextOf("CoinsRewardKill"), "+95");
  EXPECT_EQ(TextOf("GameOverCoinText"), "+" + std::to_string(95 + scoreCoins));
  EXPECT_EQ(TextOf("GameOverKillText"), "x3");
  EXPECT_EQ(TextOf("txtHighestComboLable"), "Triple kill!");
  EXPECT_EQ(TextOf("bestComboText"), "x3");
  EXPECT_EQ(TextOf("timeTop1"), "00:42");
  EXPECT_EQ(TextOf("txtEndGamePlayerName"), NameManager::GetPlayerName());
  EXPECT_EQ(TextOf("txtPlayerGold"), std::to_string(10 + 95 + scoreCoins));
  EXPECT_EQ(game->Coins(), 10 + 95 + scoreCoins);
  EXPECT_EQ(PlayerPrefs::GetInt("playerCoin", -1), 10 + 95 + scoreCoins);
  EXPECT_FALSE(PlayerPrefs::HasKey(GameManager::endGamePayout)) << "nothing left to settle";
  StepSeconds(3);
  Restart();
  EXPECT_EQ(game->Coins(), 10 + 95 + scoreCoins) << "a restart pays nothing again";
}

// Killed after each write of the payout, then started again on the same store.
TEST_F(EndScreenTest, AKillDuringThePayoutNeitherDoublesNorLosesTheCoins) {
  struct Cut {
    int writes;    // of the payout that reached the store
    bool banked;   // the match's coins are the player's after the restart
  };
  for (const Cut c : {Cut{0, false}, {1, true}, {2, true}, {3, true}}) {
    SCOPED_TRACE("killed after " + std::to_string(c.writes) + " writes");
    game->AddCoins(40);
    const int before = game->Coins();
    PlayerPrefs::Install(std::make_unique<CutStore>(*disk, c.writes));
    hub->SetGameOverScore(120, 12.5f);  // 120 + 125 coins
    Restart();
    EXPECT_EQ(game->Coins(), c.banked ? before + 245 : before);
    EXPECT_FALSE(PlayerPrefs::HasKey(GameManager::endGamePayout));
    Restart();
    EXPECT_EQ(game->Coins(), c.banked ? before + 245 : before) << "a second restart changes nothing";
  }
}

TEST_F(EndScreenTest, ADamagedPayoutRecordKeepsTheBalance) {
  game->AddCoins(70);
  for (const char* record : {"lots", "70;", "70;-5", ";9"}) {
    PlayerPrefs::SetString(GameManager::endGamePayout, record);
    LogCapture log;
    Restart();
    EXPECT_EQ(game->Coins(), 70) << record;
    EXPECT_EQ(log.Count("is damaged"), 1u) << record;
  }
}

TEST_F(EndScreenTest, AStepThatFailsCostsNoCoinsAndTheRestIsStillFilled) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  human->goldForKill = 60;
  hub->latestReplay = []() -> std::string { throw std::runtime_error("the replays folder cannot be read"); };
  LogCapture log;
  human->_killer = human;
  human->Die();
  StepSeconds(2.1f);
  ASSERT_EQ(ShownGroups(), "GameOver");
  const int total = 60 + GameManager::GetCoinsRewardFromScore(hub->endScore);
  EXPECT_EQ(game->Coins(), total);
  EXPECT_EQ(TextOf("GameOverCoinText"), "+" + std::to_string(total));
  EXPECT_EQ(log.Count("the end screen's step 'replay' failed: the replays folder cannot be read"), 1u);
  // Headless nothing is drawn: the photograph fails, logged, and the gallery stays as it was.
  EXPECT_EQ(log.Count("the territory's photograph could not be drawn"), 1u);
  EXPECT_TRUE(hub->screenItems.ScreenshotPaths.empty());
  EXPECT_FALSE(PlayerPrefs::HasKey(ScreenshotItems::kKey));
}

TEST_F(EndScreenTest, WatchReplayIsOfferedForThisMatchsReplayOnly) {
  std::vector<std::string> watched;
  hub->watchReplay = [&](const std::string& name) { watched.push_back(name); };
  // No replay at all, then one from before the match: not offered.
  EndMatch(0, 0, 0, 0);
  EXPECT_FALSE(Shown("WatchReplayButton"));
  const std::string older = ReplayStore::Save(Replay{}, 1'000);
  ASSERT_FALSE(older.empty());
  hub->Home();
  EndMatch(0, 0, 0, 0);
  EXPECT_FALSE(Shown("WatchReplayButton")) << "the newest replay is an older match's";

  // Saved at the human's final death, as the window does.
  hub->Home();
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  const std::string mine = ReplayStore::Save(Replay{}, 2'000);
  human->_killer = human;
  human->Die();
  StepSeconds(2.1f);
  ASSERT_TRUE(Shown("WatchReplayButton"));
  EXPECT_EQ(hub->endReplay, mine);
  ASSERT_TRUE(Press("WatchReplayButton"));
  EXPECT_EQ(watched, std::vector<std::string>{mine});

  // A victory shows the end screen in the frame the match ends, before its replay is saved.
  hub->Home();
  human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  human->_killer = human;
  human->Die();
  StepSeconds(2.1f);
  EXPECT_FALSE(Shown("WatchReplayButton"));
  const std::string won = ReplayStore::Save(Replay{}, 3'000);
  hub->RefreshEndReplay();
  ASSERT_TRUE(Shown("WatchReplayButton")) << "offered once the replay is kept";
  EXPECT_EQ(hub->endReplay, won);
  ASSERT_TRUE(Press("WatchReplayButton"));
  EXPECT_EQ(watched, (std::vector<std::string>{mine, won}));

  // Pruned meanwhile: no longer offered.
  std::filesystem::remove(ReplayStore::PathOf(won));
  ASSERT_TRUE(Press("WatchReplayButton"));
  EXPECT_EQ(watched.size(), 2u);
  EXPECT_FALSE(Shown("WatchReplayButton"));

  // Where nothing can play a replay (the browser, headless runs), a kept one is not offered.
  hub->watchReplay = nullptr;
  hub->Home();
  human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  ASSERT_FALSE(ReplayStore::Save(Replay{}, 3'000).empty());
  human->_killer = human;
  human->Die();
  StepSeconds(2.1f);
  ASSERT_EQ(ShownGroups(), "GameOver");
  EXPECT_FALSE(hub->endReplay.empty());
  EXPECT_FALSE(Shown("WatchReplayButton")) << "a button that could do nothing";
}

TEST_F(EndScreenTest, PlayAgainSkipsTheHomeStepsThatHomeRuns) {
  struct Way {
    const char* button;
    bool home;  // the map unlock and the rating offer come
  };
  ASSERT_NE(MapsManager::Instance, nullptr);
  for (const Way w : {Way{"ReplayButton", false}, {"HomeButton", true}}) {
    SCOPED_TRACE(w.button);
    EndMatch(0, 0, 0, 0);
    MapsManager::Instance->NextLevel = 1;  // a map won, waiting for its pop-up
    MakeRatingDue();
    hub->isReceivedQuestReward = true;
    ASSERT_TRUE(Press(w.button));
    EXPECT_EQ(ShownGroups(), w.home ? "Home" : "Game");
    EXPECT_EQ(Shown("MapUnlockPanel"), w.home);
    EXPECT_EQ(MapsManager::Instance->NextLevel, w.home ? -1 : 1);
    StepSeconds(1.2f);
    EXPECT_EQ(Shown("RatingPanel"), w.home);
    if (GameObject* panel = canvas().Find("RatingPanel")) panel->SetActive(false);
    if (GameObject* panel = canvas().Find("MapUnlockPanel")) panel->SetActive(false);
    MapsManager::Instance->NextLevel = -1;
    if (!w.home) {
      Player* human = registry().myPlayer.get();
      ASSERT_NE(human, nullptr) << "a new match began";
      human->_killer = human;
      human->Die();
      StepSeconds(2.1f);
      ASSERT_TRUE(Press("HomeButton"));
    }
    hub->isReceivedQuestReward = false;
  }
}

TEST_F(EndScreenTest, TheRatingOfferComesOneSecondAfterTheEndScreenOnTheAppsClock) {
  struct Offer {
    bool top1, online, shown;
  };
  for (const Offer o : {Offer{true, true, true}, {false, true, false}, {true, false, false}}) {
    SCOPED_TRACE(std::string(o.top1 ? "led once" : "never led") + (o.online ? ", online" : ", offline"));
    MakeRatingDue();
    hub->isTop1 = o.top1;
    Player* human = StartMatchAndLand();
    ASSERT_NE(human, nullptr);
    if (!o.top1) {  // alone on the arena it leads: not in this match
      human->isInTopInTop1 = false;
      human->totalTimeTop1 = 0;
    }
    human->_killer = human;
    human->Die();
    PopupVideoReward::connectedInternet = o.online;  // as the video gate last found it
    for (int frame = 0; frame < 600 && ShownGroups() != "GameOver"; ++frame) Step(1);
    ASSERT_EQ(ShownGroups(), "GameOver");
    clock.Advance(0.9);
    Step(1);
    EXPECT_FALSE(Shown("RatingPanel"));
    clock.Advance(0.1);  // one second in all, though the frames add up to 1/30 s
    Step(1);
    EXPECT_EQ(Shown("RatingPanel"), o.shown);
    EXPECT_EQ(hub->isShowRatingApp, o.shown);
    if (GameObject* panel = canvas().Find("RatingPanel")) panel->SetActive(false);
    hub->Home();
  }
}

TEST_F(EndScreenTest, TheRatingOfferFollowsItsRule) {
  struct Rule {
    const char* name;
    int launch;
    bool firstDay, answered, expected;
  };
  for (const Rule r : {Rule{"first launch", 1, false, false, false}, {"odd launch", 3, false, false, false},
                       {"first day", 4, true, false, false}, {"answered", 4, false, true, false},
                       {"even launch, later day", 4, false, false, true}}) {
    hub->timeLogined = r.launch;
    hub->isShowRatingApp = r.answered;
    const LocalDateTime today = LocalDateTime::Now();
    PlayerPrefs::SetString("FirstDayLogin", r.firstDay ? std::to_string(today.day) + std::to_string(today.month) +
                                                             std::to_string(today.year)
                                                       : "111999");
    EXPECT_EQ(hub->canRatingApp(), r.expected) << r.name;
  }
}

TEST_F(EndScreenTest, TheMiniMapsTimeIsKeptAndNeverGoesBelowZero) {
  struct Left {
    int stored;      // seconds at the match's start
    double played;   // seconds of the clock in the match
    int kept;        // to within the second the countdown started in
  };
  for (const Left l : {Left{40, 30, 10}, {10, 25, 0}}) {
    game->setTimeRemainMiniMap(l.stored);
    Player* human = StartMatchAndLand();
    ASSERT_NE(human, nullptr);
    clock.Advance(l.played - 1.3);  // in one jump, as after a stalled frame
    Step(1);
    hub->SetGameOverScore(0);
    const int kept = game->timeRemainMiniMap();
    EXPECT_NEAR(kept, l.kept, 1) << l.stored << " s less " << l.played;
    EXPECT_GE(kept, 0);
    human->_killer = human;
    human->Die();
    StepSeconds(2.1f);
    hub->Home();
    StepSeconds(20);  // at home longer than what was kept: it stays for the next match
    EXPECT_EQ(game->timeRemainMiniMap(), kept);
    Player* next = StartMatchAndLand();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(game->timeRemainMiniMap(), kept) << "the next match starts from it";
    if (kept > 0) EXPECT_TRUE(Shown("MiniMap"));
    next->_killer = next;
    next->Die();
    StepSeconds(2.1f);
    hub->Home();
  }
}

TEST_F(EndScreenTest, TheHideUiFlagHidesTheLeaderboardAndTheBar) {
  for (const bool hide : {true, false}) {
    game->HideUI = hide;
    ASSERT_NE(StartMatchAndLand(), nullptr);
    EXPECT_EQ(Shown("Leaderboard"), !hide);
    EXPECT_EQ(Shown("GameBar"), !hide);
    Player* human = registry().myPlayer.get();
    human->_killer = human;
    human->Die();
    StepSeconds(2.1f);
    hub->Home();
  }
}

TEST_F(EndScreenTest, TheGalleryIsReadBackAtStartNewestFirstWithItsKeptReplays) {
  // Three photographs of earlier launches; the replay of the second is still kept.
  Image picture(8, 8, Color{0.2f, 0.4f, 0.9f, 1});
  const std::string kept = ReplayStore::Save(Replay{}, 5'000);
  std::vector<std::string> paths;
  for (int n = 0; n < 3; ++n) {
    paths.push_back("screenshots/screen_8x8_2026-12-2" + std::to_string(n) + "_10-00-00.png");
    ASSERT_TRUE(picture.SavePngToDataFolder(paths.back()));
    hub->screenItems.Add(paths.back(), n == 1 ? kept : (n == 0 ? "match-0000000000009.vrp" : ""), 100);
  }
  hub->screenItems.Save();
  AppData::Delete(paths[2]);  // the newest removed behind the game's back
  Restart();
  ASSERT_EQ(hub->screenItems.ScreenshotPaths.size(), 3u) << "read back at start";
  std::vector<std::string> watched;
  hub->watchReplay = [&](const std::string& name) { watched.push_back(name); };

  ASSERT_TRUE(Press("GalleryButton"));
  ASSERT_TRUE(Shown("Pokedex"));
  RectTransform& content = *hub->endRefs.PokedexContent;
  std::vector<GameObject*> slots;
  for (Transform* t : content.transform().children())
    if (t->gameObject().activeSelf()) slots.push_back(&t->gameObject());
  ASSERT_EQ(slots.size(), 2u) << "the missing photograph is dropped";
  EXPECT_EQ(hub->screenItems.ScreenshotPaths, (std::vector<std::string>{paths[0], paths[1]}));
  ScreenshotItems stored;
  stored.Load();
  EXPECT_EQ(stored.ScreenshotPaths.size(), 2u) << "and dropped from the store";
  for (GameObject* slot : slots)
    EXPECT_NE(slot->transform().GetChild(0)->gameObject().GetComponent<UIImage>()->texture, nullptr);
  // Newest first: the second photograph, whose replay is kept, leads and offers it.
  Transform* first = slots[0]->transform().Find("SlotWatchReplay");
  Transform* second = slots[1]->transform().Find("SlotWatchReplay");
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_FALSE(second->gameObject().activeSelf()) << "its replay is gone";
  ASSERT_TRUE(Press("SlotWatchReplay"));
  EXPECT_EQ(watched, std::vector<std::string>{kept});
  ASSERT_TRUE(Press("GalleryClose"));
  EXPECT_FALSE(Shown("Pokedex"));

  // Without a way to play it, no slot offers its replay.
  hub->watchReplay = nullptr;
  ASSERT_TRUE(Press("GalleryButton"));
  int shownSlots = 0;
  for (Transform* t : content.transform().children())
    if (Transform* watch = t->Find("SlotWatchReplay"); watch && t->gameObject().activeSelf()) {
      ++shownSlots;
      EXPECT_FALSE(watch->gameObject().activeSelf());
    }
  EXPECT_EQ(shownSlots, 2);
}
