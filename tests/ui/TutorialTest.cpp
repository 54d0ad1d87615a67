// The first-launch tutorial as a new player goes through it, by presses and slides routed
// through Input: consent, the frozen typed instructions, the hint slides, the steered human,
// the skip question, and the end at home, stored so that it is never shown again.
#include <gtest/gtest.h>

#include <functional>

#include "game/GameServicesFixture.h"
#include "main/LaunchOptions.h"
#include "platform/scene/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIAnimation.h"
#include "ui/AlertController.h"
#include "ui/IntroController.h"
#include "progression/QuestController.h"

namespace {
constexpr const char* kGreeting = "  Welcome Tarnel.io! Let’s Tutorial !\n\n            -Tap to continue- ";

// Code points of a UTF-8 text.
size_t Characters(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// The steps that wait for a slide on the hint: what they show and where the human goes next.
struct SlideStep {
  int step;
  const char* text;
  const char* clip;
  Vec2 hintPosition;  // canvas units from the screen's centre
  Vec2 slide;         // pixels, the way the hint shows
  Vec2 steered;       // the joystick's forced direction after the slide
};
const SlideStep kSlides[] = {
    {4, "Slide up to move up.", "MoveTop", {0, 200}, {0, 200}, {0, 1}},
    {6, "Slide left to turn left.", "MoveLeft", {-141, 0}, {-200, 0}, {-1, 0}},
    {8, "Slide down to turn back and expand your zone.", "MoveDown", {0, -200}, {0, -200}, {0, -1}},
    {12, "Oh! enemy in front, slide to enemy to attack him.", "MoveAttackEnemy", {-141, 150}, {-120, 160}, {-0.5f, 0.8f}},
};
// The steps that wait for a tap, with the message they type.
struct TapStep {
  int step;
  const char* text;
};
const TapStep kTaps[] = {
    {2, kGreeting},
    {10, "You know how to expand your zone. Next, I will show you how to attack enemy.\n          -Tap to continue- "},
    {14, "Now, you know how to attack enemy. Remember, if you hit your trail, you die too, Let's see.\n          -Tap to "
         "continue-"},
    {16, "Be careful about your trail.\n Finish tutorial\n          -Tap to continue-"},
};

class TutorialTest : public GameServicesFixture {
protected:
  void BeforeScene() override {  // a fresh install
    PlayerPrefs::DeleteKey("accept_private_policy");
    PlayerPrefs::DeleteKey("isFinishIntro");
  }
  void SetUp() override {
    GameServicesFixture::SetUp();
    // The store of a fresh install has no finished tutorial (the match fixture plays a
    // returning player); nothing has read the flag yet while the consent panel waits.
    game->isFinishIntro = game->isShowedQuestIntro = false;
    WatchMatchEnds();
  }
  void TearDown() override {
    Player::onHumanMatchOver = _questsHook;
    GameServicesFixture::TearDown();
    Time::timeScale = 1;
  }

  // The quests hear of every human match end: count them on top.
  void WatchMatchEnds() {
    _questsHook = Player::onHumanMatchOver;
    Player::onHumanMatchOver = [this](const Player& human) {
      ++matchEnds;
      if (_questsHook) _questsHook(human);
    };
  }

  IntroController* intro() { return IntroController::api(); }
  std::string Typed() { return TextOf("TutorialText"); }

  // Steps frames until `done` holds, at most `frames`; each frame notes a shown end screen.
  bool StepUntil(const std::function<bool()>& done, int frames = 900) {
    for (int i = 0; i < frames && !done(); ++i) {
      Step(1);
      endScreenShown = endScreenShown || ShownGroups().find("GameOver") != std::string::npos;
    }
    return done();
  }
  bool ReachStep(int step) {
    return StepUntil([&] { return intro() && intro()->step() >= step; }) && intro()->step() == step;
  }
  bool TypedOut() { return StepUntil([&] { return intro() && !intro()->isTyping(); }); }

  // A slide on the hint: pressed at its centre, moved there in four frames, released.
  void Slide(Vec2 byPixels) {
    GameObject* hint = ui().Find("TutorialHint");
    ASSERT_NE(hint, nullptr) << "the hint is shown";
    const Vec2 from = ui().ScreenPoint(*hint->GetComponent<RectTransform>());
    Input::QueuePointer({PointerPhase::Down, 2, from});
    Step(1);
    for (int i = 1; i <= 4; ++i) {
      Input::QueuePointer({PointerPhase::Move, 2, from + byPixels * (float(i) / 4)});
      Step(1);
    }
    Input::QueuePointer({PointerPhase::Up, 2, from + byPixels});
    Step(1);
  }
  Vec2 Steered() { return Input::joystick()->direction(); }
  void PressBackKey() {  // Escape on desktop: pressed a frame, released the next
    Input::SetKey(Key::Escape, true);
    Step(1);
    Input::SetKey(Key::Escape, false);
    Step(1);
  }

  // From the consent panel through the script up to the start of `step`, as a player does.
  void PlayTo(int step) {
    if (!intro() || intro()->step() == 0) ASSERT_TRUE(Press("ConsentAccept"));
    while (intro() && intro()->step() < step) {
      const int at = intro()->step();
      bool waits = false;
      for (const TapStep& t : kTaps)
        if (t.step == at) {
          waits = true;
          ASSERT_TRUE(TypedOut());
          ASSERT_TRUE(Press("TutorialNextStep"));
        }
      for (const SlideStep& s : kSlides)
        if (s.step == at) {
          waits = true;
          Slide(s.slide);
        }
      if (!waits) Step(1);
      ASSERT_TRUE(StepUntil([&] { return !intro() || intro()->step() != at; })) << "stuck at step " << at;
      endScreenShown = endScreenShown || ShownGroups().find("GameOver") != std::string::npos;
    }
  }

  // The game opened again on the same store, as a player reopening it would.
  void Reopen() {
    scene.reset();
    scene = std::make_unique<Scene>();
    refs = BuildGameScene(*scene);
    game = GameManager::api();
    game->NbPlayers = game->nbPlayerMax = 1;
    if (auto* env = EnvironmentController::api()) env->SetEnabled(false);
    hub = UIManager::Instance;
    WatchMatchEnds();
    Step(4);
  }

  int matchEnds = 0;
  bool endScreenShown = false;

private:
  std::function<void(const Player&)> _questsHook;
};

TEST_F(TutorialTest, ANewPlayerGoesFromConsentThroughEveryStepToHomeForGood) {
  ASSERT_TRUE(Shown("ConsentPanel"));
  EXPECT_EQ(intro()->step(), 0) << "nothing starts before consent";
  ASSERT_TRUE(Press("ConsentAccept"));
  EXPECT_EQ(intro()->step(), 1);
  EXPECT_TRUE(game->isPLaying);
  EXPECT_TRUE(game->isFirstTimeIntro);
  EXPECT_EQ(ShownGroups(), "Game");
  EXPECT_FALSE(Shown("TutorialTextPanel"));
  EXPECT_FALSE(Shown("TutorialSkip"));
  const int botsBefore = registry().GetNbPlayers();

  for (int step = 2; step <= 16; ++step) {
    ASSERT_TRUE(ReachStep(step)) << "step " << step;
    for (const TapStep& t : kTaps)
      if (t.step == step) {
        ASSERT_TRUE(TypedOut());
        EXPECT_EQ(Typed(), t.text) << "step " << step;
        EXPECT_EQ(Time::timeScale, step == 16 ? 1.0f : 0.0f) << "step " << step << ": frozen while waiting";
        EXPECT_EQ(Shown("TutorialSkip"), step != 16) << "step " << step << ": skip while frozen";
        if (step == 16) EXPECT_EQ(PlayerPrefs::GetInt("isFinishIntro", 0), 1) << "stored with the last message";
        ASSERT_TRUE(Press("TutorialNextStep"));
      }
    for (const SlideStep& s : kSlides)
      if (s.step == step) {
        ASSERT_TRUE(TypedOut());
        EXPECT_EQ(Typed(), s.text);
        EXPECT_EQ(Time::timeScale, 0.0f) << "step " << step;
        ASSERT_TRUE(Shown("TutorialHint"));
        EXPECT_TRUE(canvas().Find<UIAnimation>("TutorialHint")->IsPlaying(s.clip)) << "step " << step;
        EXPECT_EQ(canvas().Find<RectTransform>("TutorialHint")->anchoredPosition, s.hintPosition);
        Slide(s.slide);
        EXPECT_EQ(intro()->step(), step + 1);
        EXPECT_EQ(Steered(), s.steered) << "step " << step;
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_FALSE(Shown("TutorialHint"));
        EXPECT_FALSE(Shown("TutorialTextPanel"));
      }
    if (step == 11) {
      EXPECT_EQ(Steered(), Vec2(-1, 0));
      EXPECT_EQ(registry().GetNbPlayers(), botsBefore + 1) << "the enemy to attack";
    }
    if (step == 15) {  // steered round into its own trail
      StepSeconds(0.3f);
      EXPECT_EQ(Steered(), Vec2(1, 0));
      StepSeconds(0.25f);
      EXPECT_EQ(Steered(), Vec2(0, -1));
    }
  }
  StepSeconds(0.5f);

  EXPECT_EQ(ShownGroups(), "Home");
  EXPECT_EQ(PlayerPrefs::GetInt("isFinishIntro", 0), 1);
  EXPECT_TRUE(game->isFinishIntro);
  EXPECT_FALSE(game->isFirstTimeIntro) << "the tutorial's match recorded nothing and is over";
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(Input::joystick()->isForced());
  EXPECT_FALSE(registry().myPlayer);
  EXPECT_FALSE(endScreenShown);
  EXPECT_EQ(matchEnds, 0) << "the quests count nothing of the tutorial";
  EXPECT_EQ(MatchStats::gameOvers, 0);

  // It points at the quests, and the current quest's go button starts the next match.
  ASSERT_TRUE(intro() && intro()->isPointingAtQuests());
  EXPECT_FALSE(game->isShowedQuestIntro);
  ASSERT_TRUE(Press("QuestTile"));
  ASSERT_TRUE(TypedOut());
  EXPECT_EQ(Typed(), "Click to do quest now!");
  ASSERT_TRUE(Press("QuestGo"));
  EXPECT_TRUE(game->isShowedQuestIntro);
  EXPECT_TRUE(game->isPLaying) << "the next match starts from the quest";
  EXPECT_EQ(game->matchesStarted, 2);
  ASSERT_TRUE(StepUntil([&] { return !intro(); }, 10));

  Reopen();
  EXPECT_FALSE(intro() && intro()->isRunning()) << "never shown again";
  EXPECT_FALSE(Shown("ConsentPanel"));
  EXPECT_EQ(ShownGroups(), "Home");
  EXPECT_FALSE(game->isPLaying);
}

TEST_F(TutorialTest, AMessageTypesOneCharacterAFrameWhileTheGameStandsStill) {
  PlayTo(2);
  ASSERT_EQ(intro()->step(), 2);
  const double frozenAt = Time::time;
  const Vec3 humanAt = registry().myPlayer->transform().position();
  const size_t length = Characters(kGreeting);
  size_t frames = 0;
  size_t shown = Characters(Typed());
  EXPECT_GE(shown, 1u);
  while (intro()->isTyping() && frames < 2 * length) {
    Step(1);
    ++frames;
    const size_t now = Characters(Typed());
    if (intro()->isTyping()) EXPECT_EQ(now, shown + 1) << "frame " << frames;
    shown = now;
  }
  EXPECT_EQ(Typed(), kGreeting) << "the curly apostrophe whole, the spaces as written";
  EXPECT_EQ(frames, length) << "the rest one a frame, then the next frame it is done";
  EXPECT_EQ(Time::time, frozenAt) << "no game time passes while it types";
  EXPECT_EQ(registry().myPlayer->transform().position(), humanAt);
}

TEST_F(TutorialTest, ATapWhileAMessageTypesDoesNothing) {
  PlayTo(2);
  ASSERT_TRUE(intro()->isTyping());
  ASSERT_TRUE(Press("TutorialNextStep"));
  EXPECT_EQ(intro()->step(), 2);
  EXPECT_TRUE(intro()->isTyping()) << "the message goes on typing";
  ASSERT_TRUE(TypedOut());
  EXPECT_EQ(Typed(), kGreeting);
  ASSERT_TRUE(Press("TutorialNextStep"));
  EXPECT_EQ(intro()->step(), 3) << "once typed, a tap goes on";
}

struct DragCase {
  const char* name;
  float pixels;  // up, from the hint's centre
  bool goesOn;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
class HintDragTest : public TutorialTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(HintDragTest, OnlyASlideLongerThan50PixelsMovesOn) {
  const DragCase& c = GetParam();
  PlayTo(4);
  ASSERT_TRUE(TypedOut());
  Slide({0, c.pixels});
  EXPECT_EQ(intro()->step(), c.goesOn ? 5 : 4);
  EXPECT_EQ(Time::timeScale, c.goesOn ? 1.0f : 0.0f) << "the game stays frozen";
  EXPECT_EQ(Input::joystick()->isForced(), c.goesOn);
  if (c.goesOn) return;
  Slide({0, 200});  // the hint still waits for its slide
  EXPECT_EQ(intro()->step(), 5);
}

INSTANTIATE_TEST_SUITE_P(Drags, HintDragTest,
                         ::testing::Values(DragCase{"Tap", 0, false}, DragCase{"Short", 30, false},
                                           DragCase{"Exactly50", 50, false}, DragCase{"Just51", 51, true},
                                           DragCase{"Long", 200, true}));

TEST_F(TutorialTest, ASlideBeforeTheMessageIsTypedOutCountsAndTheNextMessageTypesAlone) {
  PlayTo(4);
  ASSERT_TRUE(intro()->isTyping());
  Slide({0, 200});
  ASSERT_EQ(intro()->step(), 5);
  ASSERT_TRUE(ReachStep(6));
  ASSERT_TRUE(TypedOut());
  EXPECT_EQ(Typed(), "Slide left to turn left.") << "one message types at a time";
}

TEST_F(TutorialTest, SkippingAsksFirstThenGoesHomeForGood) {
  PlayTo(2);
  EXPECT_FALSE(Shown("TutorialSkip")) << "not before the greeting is typed";
  ASSERT_TRUE(TypedOut());
  ASSERT_TRUE(Press("TutorialSkip"));
  EXPECT_TRUE(AlertController::api()->isShowing);
  EXPECT_EQ(TextOf("AlertText"), "Skip tutorial nerver show again, are you sure?");
  ASSERT_TRUE(Press("AlertCancel"));
  EXPECT_EQ(intro()->step(), 2);
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("isFinishIntro", 0), 0);

  ASSERT_TRUE(Press("TutorialSkip"));
  ASSERT_TRUE(Press("AlertOk"));
  EXPECT_EQ(ShownGroups(), "Home");
  EXPECT_EQ(PlayerPrefs::GetInt("isFinishIntro", 0), 1);
  EXPECT_EQ(Time::timeScale, 1.0f);
  StepSeconds(3);
  EXPECT_FALSE(intro());
  EXPECT_FALSE(registry().myPlayer) << "the human of the tutorial is gone";
  EXPECT_FALSE(endScreenShown);
  EXPECT_EQ(MatchStats::gameOvers, 0);
  EXPECT_EQ(matchEnds, 0);
  Reopen();
  EXPECT_FALSE(intro() && intro()->isRunning());
}

TEST_F(TutorialTest, SkipIsNotOfferedWhileTheGameRunsBetweenSteps) {
  PlayTo(2);
  ASSERT_TRUE(TypedOut());
  ASSERT_TRUE(Shown("TutorialSkip"));
  const Vec2 skipAt = ui().ScreenPoint(*canvas().Find<RectTransform>("TutorialSkip"));
  ASSERT_TRUE(Press("TutorialNextStep"));
  ASSERT_EQ(intro()->step(), 3);
  EXPECT_FALSE(Shown("TutorialSkip"));
  Input::QueuePointer({PointerPhase::Down, 1, skipAt});
  Step(1);
  Input::QueuePointer({PointerPhase::Up, 1, skipAt});
  Step(1);
  EXPECT_FALSE(AlertController::api()->isShowing) << "no question while the script's delay runs";
  ASSERT_TRUE(ReachStep(4));
  EXPECT_TRUE(Shown("TutorialSkip")) << "frozen again: skip is back";
}

// The end, however it comes, leaves nothing of the script behind: a delay due in the very next
// frame must not run a step (step 3: the next step freezes the game; step 15: the first of its
// steering delays) at home.
class PendingDelayTest : public TutorialTest, public ::testing::WithParamInterface<int> {};

TEST_P(PendingDelayTest, TheEndCancelsThem) {
  const int step = GetParam();
  PlayTo(step);
  ASSERT_EQ(intro()->step(), step);
  const double due = Time::time + (step == 3 ? 0.75 : 0.25);
  while (Time::time + double(kDt) < due) Step(1);  // the last frame before it is due
  ASSERT_EQ(intro()->step(), step);
  intro()->completeTutorialWithSkip();
  for (int i = 0; i < 150; ++i) {
    Step(1);
    ASSERT_EQ(Time::timeScale, 1.0f) << "frame " << i;
    ASSERT_FALSE(Input::joystick()->isForced()) << "frame " << i;
  }
  EXPECT_FALSE(intro());
  EXPECT_EQ(ShownGroups(), "Home");
}

INSTANTIATE_TEST_SUITE_P(Steps, PendingDelayTest, ::testing::Values(3, 15));

TEST_F(TutorialTest, TheHumansDeathInTheScriptIsNoGameOver) {
  PlayTo(16);
  ASSERT_TRUE(TypedOut());
  EXPECT_FALSE(registry().myPlayer) << "steered into its own trail, the human is out";
  EXPECT_GE(MatchStats::deaths, 1);
  StepSeconds(3);  // longer than the end screen's wait after a death
  EXPECT_EQ(ShownGroups(), "Game");
  EXPECT_FALSE(endScreenShown);
  EXPECT_EQ(MatchStats::gameOvers, 0);
  EXPECT_EQ(matchEnds, 0) << "no quest counts the tutorial";
  EXPECT_EQ(PlayerPrefs::GetInt("totalKillAlltime", 0), 0);
  ASSERT_TRUE(Press("TutorialNextStep"));
  StepSeconds(3);
  EXPECT_EQ(ShownGroups(), "Home");
  EXPECT_FALSE(endScreenShown);
  EXPECT_EQ(MatchStats::gameOvers, 0);
}

TEST_F(TutorialTest, WithoutAJoystickToSteerTheTutorialEndsAtHome) {
  PlayTo(4);
  intro()->joyStick = nullptr;
  Slide({0, 200});
  EXPECT_EQ(ShownGroups(), "Home");
  EXPECT_EQ(PlayerPrefs::GetInt("isFinishIntro", 0), 1);
  EXPECT_EQ(Time::timeScale, 1.0f);
  StepSeconds(2);
  EXPECT_FALSE(intro());
}

struct LeaveCase {
  const char* name;
  int step;         // the player closes the game here
  bool shownAgain;  // at the next launch
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
class LeaveTest : public TutorialTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, ClosingTheGameMidwayShowsItAgainUnlessTheLastMessageWasReached) {
  const LeaveCase& c = GetParam();
  PlayTo(c.step);
  StepSeconds(0.2f);
  Reopen();
  EXPECT_FALSE(Shown("ConsentPanel")) << "consent is asked once";
  EXPECT_EQ(intro() && intro()->isRunning(), c.shownAgain);
  EXPECT_EQ(game->isPLaying, c.shownAgain);
}

INSTANTIATE_TEST_SUITE_P(Leaving, LeaveTest,
                         ::testing::Values(LeaveCase{"AtTheFirstSlide", 4, true}, LeaveCase{"AtTheLastMessage", 16, false}));
// Played to its end, the tutorial lifts the home's quest button over its shade, then the
// current quest's go button in the panel that opens: nothing else takes a press, the back key
// leaves the panel open, and the go button, put back where it was, ends the tutorial.
TEST_F(TutorialTest, PlayedToItsEndItPointsAtTheQuestPanelThenAtTheCurrentQuestsGo) {
  PlayTo(16);
  ASSERT_TRUE(TypedOut());
  const UIRect tileAt = canvas().Find<RectTransform>("QuestTile")->canvasRect();
  ASSERT_TRUE(Press("TutorialNextStep"));
  Step(1);
  ASSERT_TRUE(intro() && intro()->isPointingAtQuests());
  EXPECT_EQ(ShownGroups(), "Home");
  EXPECT_TRUE(Shown("TutorialOverlay"));
  EXPECT_TRUE(canvas().Find<UIAnimation>("TutorialHint")->IsPlaying("GotoQuest"));
  EXPECT_EQ(canvas().Find<RectTransform>("QuestTile")->canvasRect(), tileAt) << "lifted where it was drawn";

  ASSERT_TRUE(Press("PlayButton"));  // under the shade
  EXPECT_FALSE(game->isPLaying) << "only the quest button takes a press";

  ASSERT_TRUE(Press("QuestTile"));
  ASSERT_TRUE(Shown("QuestPanel"));
  ASSERT_TRUE(TypedOut());
  EXPECT_EQ(Typed(), "Click to do quest now!");
  EXPECT_TRUE(canvas().Find<UIAnimation>("TutorialHint")->IsPlaying("GotoQuest"));
  EXPECT_EQ(canvas().Find<RectTransform>("QuestTile")->transform().parent()->gameObject().name, "Home") << "put back";
  Button* go = ui().Find("QuestGo")->GetComponent<Button>();
  RectTransform* goRect = go->gameObject().GetComponent<RectTransform>();
  EXPECT_EQ(goRect->transform().parent()->gameObject().name, "TutorialOverlay");
  GameObject* row = nullptr;  // the current quest's
  for (Transform* r : canvas().Find("QuestRows")->transform().children())
    if (Text* index = r->Find("QuestIndex")->gameObject().GetComponent<Text>();
        index->text == std::to_string(QuestController::api->getCurQuest()->questID))
      row = &r->gameObject();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->GetComponent<RectTransform>()->ContainsCanvasPoint(goRect->canvasRect().center()))
      << "over its row, as it was";

  ASSERT_TRUE(Press("QuestBack"));  // under the shade
  PressBackKey();
  EXPECT_TRUE(Shown("QuestPanel")) << "neither the panel's back button nor the back key close it";
  EXPECT_FALSE(AlertController::api()->isShowing) << "nor asks to quit";

  ASSERT_TRUE(Press(&go->gameObject()));
  EXPECT_TRUE(game->isShowedQuestIntro);
  EXPECT_TRUE(game->isPLaying) << "the go button's own shortcut: a match";
  EXPECT_FALSE(Shown("QuestPanel"));
  EXPECT_EQ(goRect->transform().parent(), &row->transform()) << "put back";
  EXPECT_EQ(goRect->transform().localScale, Vec3(1));
  ASSERT_TRUE(StepUntil([&] { return !intro(); }, 10));
  EXPECT_FALSE(Shown("TutorialOverlay"));
  EXPECT_EQ(PlayerPrefs::GetInt("isFinishIntro", 0), 1);
}

// A skip counts the quest introduction as shown: nothing points at the quests.
TEST_F(TutorialTest, ASkipPointsAtNothing) {
  PlayTo(2);
  ASSERT_TRUE(TypedOut());
  ASSERT_TRUE(Press("TutorialSkip"));
  ASSERT_TRUE(Press("AlertOk"));
  Step(2);
  EXPECT_FALSE(intro());
  EXPECT_TRUE(game->isShowedQuestIntro);
  ASSERT_TRUE(Press("QuestTile"));
  EXPECT_TRUE(Shown("QuestPanel"));
  EXPECT_FALSE(Shown("TutorialOverlay"));
  PressBackKey();
  EXPECT_FALSE(Shown("QuestPanel")) << "the back key closes it once the introduction is over";
  EXPECT_FALSE(AlertController::api()->isShowing) << "without the quit question";
}

// The match HUD's quest box stays hidden in the tutorial's match.
TEST_F(TutorialTest, TheHudNamesNoMissionDuringTheTutorial) {
  PlayTo(4);
  ASSERT_EQ(ShownGroups(), "Game");
  ASSERT_NE(QuestController::api->getCurQuestView(), nullptr);
  Step(2);
  EXPECT_FALSE(Shown("QuestBox"));
}

// Who skips it: a headless run (a scratch folder is a fresh install every time, and its summary
// is of a match), unless it asks for the tutorial's screen; a window run only when told.
struct SkipCase {
  std::vector<const char*> args;
  bool skips;
};
TEST(TutorialLaunchTest, HeadlessRunsSkipItUnlessTheyShowIt) {
  const SkipCase cases[] = {
      {{"--headless"}, true},
      {{"--headless", "--screen", "shop-car"}, true},
      {{"--headless", "--screen", "tutorial"}, false},
      {{}, false},
      {{"--skip-tutorial"}, true},
  };
  for (const SkipCase& c : cases) {
    std::vector<const char*> argv{"vantrel"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string shown;
    for (const char* a : c.args) shown += std::string(a) + " ";
    LaunchOptions options;
    ASSERT_EQ(ParseLaunchOptions(int(argv.size()), const_cast<char**>(argv.data()), options), -1) << shown;
    EXPECT_EQ(options.skipTutorial, c.skips) << shown;
  }
}
}  // namespace
