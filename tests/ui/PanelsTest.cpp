// The pop-ups over every screen: the alert (touch outside, the queue), the first-launch
// consent, the rating panel and its feedback mail, the settings bar, and the back key.
#include <gtest/gtest.h>

#include "bots/NameManager.h"
#include "game/GameServicesFixture.h"
#include "platform/scene/Application.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "ui/AlertController.h"
#include "ui/RatingPanel.h"
#include "ui/SettingsBar.h"

namespace {
// Plays the pop-ups in a running game scene: each test presses widgets by name or queues raw
// input, steps frames so the UI can react, then checks what is shown, which callback ran and what
// the settings store, audio and mail objects recorded. The alert is a single shared object reached
// through `api()`, so its text, labels and queue carry from one request to the next within a test.
// The parameterised suites build on the same helpers and feed one scenario with several rows of
// input and expected outcome.
class PanelsTest : public GameServicesFixture {
protected:
  AlertController& alert() { return *AlertController::api(); }
  // A press at a point of the screen, fractions of its size from the lower left.
  void Touch(Vec2 at) {
    const Vec2 p(at.x * kWidth, at.y * kHeight);
    // Down and up go in separate frames under the same pointer id, so the UI sees one complete
    // touch.
    Input::QueuePointer({PointerPhase::Down, 1, p});
    Step(1);
    Input::QueuePointer({PointerPhase::Up, 1, p});
    Step(1);
  }
  // A direct child of a named widget, shown or not.
  GameObject* Child(const std::string& name, const std::string& child) {
    GameObject* o = canvas().Find(name);
    // The search starts at the named parent because names such as "Off" and "Label" occur under
    // several buttons. The result is null when either the parent or the child is missing.
    Transform* t = o ? o->transform().Find(child) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  // A missing child counts as not shown, and so does one that is active itself but sits under an
  // inactive parent.
  bool ChildShown(const std::string& name, const std::string& child) {
    GameObject* o = Child(name, child);
    return o && o->activeInHierarchy();
  }
  // The marker text makes a missing label differ from an empty one in a failed comparison.
  std::string LabelOf(const std::string& button) {
    GameObject* o = Child(button, "Label");
    return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->text : "<no label>";
  }
  void TearDown() override {
    GameServicesFixture::TearDown();
    // The flag is static and outlives the scene. Left true by a test that quits, it would break
    // later ones that expect no quit.
    Application::quitRequested = false;
  }
};

// ---- Alert

struct TouchOutCase {
  const char* name;
  int kind;  // 0 showAlert, 1 showAlertOptional with cancel and close, 2 optional with cancel only
  // Both an input to the alert and the expected visibility of its cancel button.
  bool cancelShown;
  // Empty means the dialog closes without running either callback.
  const char* ran;  // "ok", "cancel" or ""
};
void PrintTo(const TouchOutCase& c, std::ostream* os) { *os << c.name; }
class TouchOutTest : public PanelsTest, public ::testing::WithParamInterface<TouchOutCase> {};

TEST_P(TouchOutTest, ATouchOutsideTheDialogAnswersAsTheButtonsSay) {
  const TouchOutCase& c = GetParam();
  std::string ran;
  auto ok = [&] { ran = "ok"; };
  auto cancel = [&] { ran = "cancel"; };
  // Kinds 1 and 2 differ in a single argument, `c.kind == 1`, which asks for the close button.
  if (c.kind == 0) alert().showAlert("Question", ok, c.cancelShown, cancel);
  else alert().showAlertOptional("Question", ok, "Yes", c.cancelShown, "No", cancel, c.kind == 1, false);
  Step(1);
  ASSERT_TRUE(Shown("AlertDialog"));
  EXPECT_EQ(Shown("AlertCancel"), c.cancelShown);
  Touch({0.5f, 0.95f});  // above the dialog
  EXPECT_EQ(ran, c.ran);
  EXPECT_FALSE(alert().isShowing);
  EXPECT_FALSE(Shown("AlertDialog"));
}

// A close button wins over cancel, and cancel over ok: with cancel and close nothing runs, with
// cancel alone "cancel" runs, with neither "ok" runs. The names become part of the test names, so
// they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Alert, TouchOutTest,
                         ::testing::Values(TouchOutCase{"PlainWithoutCancelIsOk", 0, false, "ok"},
                                           TouchOutCase{"PlainWithCancelIsCancel", 0, true, "cancel"},
                                           TouchOutCase{"OptionalWithCancelAndCloseOnlyCloses", 1, true, ""},
                                           TouchOutCase{"OptionalWithCancelIsCancel", 2, true, "cancel"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelsTest, AnAlertAskedForWhileOneIsOpenWaitsItsTurn) {
  std::vector<std::string> ran;
  alert().showAlert("First", [&] { ran.push_back("first"); });
  alert().showAlert("Second", [&] { ran.push_back("second"); }, true, [&] { ran.push_back("second cancelled"); });
  Step(1);
  EXPECT_EQ(TextOf("AlertText"), "First") << "the open alert keeps its text";
  // The open alert is not counted: two were asked for, one is showing, one waits.
  EXPECT_EQ(alert().queued(), 1u);
  ASSERT_TRUE(Press("AlertOk"));
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  // Answering the first alert brings up the second with its own callbacks, so the cancel below
  // adds "second cancelled" and leaves "second" out.
  EXPECT_EQ(TextOf("AlertText"), "Second");
  ASSERT_TRUE(Press("AlertCancel"));
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second cancelled"}));
  EXPECT_FALSE(alert().isShowing);
}

TEST_F(PanelsTest, OkLabelAndVideoIconFollowTheAlertKind) {
  alert().showAlertCelebrate("Reward!", false, true, {}, true, "x2");
  Step(1);
  EXPECT_EQ(LabelOf("AlertOk"), "x2");
  EXPECT_TRUE(Shown("VideoIcon"));
  EXPECT_TRUE(Shown("AlertClose"));
  EXPECT_FALSE(Shown("AlertCancel"));
  EXPECT_EQ(audio->LastEffect(), "celebrate");
  ASSERT_TRUE(Press("AlertClose"));
  // The same widgets are checked again: the label, icon and close button set by the celebration
  // must not carry over to a plain alert.
  alert().showAlert("Plain");
  Step(1);
  EXPECT_EQ(LabelOf("AlertOk"), "OK");
  EXPECT_FALSE(Shown("VideoIcon"));
  EXPECT_FALSE(Shown("AlertClose"));
}

// ---- Consent

class ConsentTest : public PanelsTest {
  void BeforeScene() override { PlayerPrefs::DeleteKey("accept_private_policy"); }
};

TEST_F(ConsentTest, NothingStartsUntilThePlayerAccepts) {
  ASSERT_TRUE(Shown("ConsentPanel"));
  // `Press` returning true says only that the press was made, not that the button reacted, hence
  // the check of the game state after it.
  ASSERT_TRUE(Press("PlayButton"));  // under the panel: the panel takes the press
  EXPECT_FALSE(game->isPLaying);
  ASSERT_TRUE(Press("ConsentAccept"));
  EXPECT_EQ(PlayerPrefs::GetInt("accept_private_policy", 0), 1);
  EXPECT_FALSE(Shown("ConsentPanel"));
  EXPECT_EQ(ShownGroups(), "Home");
  ASSERT_TRUE(Press("PlayButton"));
  EXPECT_TRUE(game->isPLaying);
  Restart();
  EXPECT_FALSE(Shown("ConsentPanel")) << "asked once";
}

TEST_F(ConsentTest, DecliningQuits) {
  ASSERT_TRUE(Press("ConsentDecline"));
  EXPECT_TRUE(Application::quitRequested);
  // `HasKey` is stricter than reading the value with a default of 0, which could not tell a stored
  // refusal from no answer.
  EXPECT_FALSE(PlayerPrefs::HasKey("accept_private_policy"));
}

// ---- Rating

struct StarCase {
  int star;  // 1-based
  bool thanks, submit;
};

TEST_F(PanelsTest, TheLastStarOffersTheStoreAndFewerTheFeedbackForm) {
  hub->references.ratingPanel->show();
  Step(1);
  EXPECT_TRUE(Shown("RatingLater"));
  // The order climbs to the last star and then drops to 2, so the buttons must switch both ways
  // and stars 3 to 5 must go dark again.
  for (const StarCase& c : {StarCase{1, true, false}, StarCase{3, true, false}, StarCase{4, true, false},
                            StarCase{5, false, true}, StarCase{2, true, false}}) {
    ASSERT_TRUE(Press("Star" + std::to_string(c.star)));
    EXPECT_EQ(Shown("RatingThanks"), c.thanks) << c.star;
    EXPECT_EQ(Shown("RatingSubmit"), c.submit) << c.star;
    EXPECT_FALSE(Shown("RatingLater"));
    EXPECT_EQ(hub->references.ratingPanel->numStarSelected, c.star);
    // Choosing a star lights it and those before it: for 3, stars 1 to 3 are on, 4 and 5 off.
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(canvas().Find<Toggle>("Star" + std::to_string(i))->isOn(), i <= c.star) << c.star << " star " << i;
  }
}

struct MailCase {
  const char* name;
  MailResult result;
  const char* alertText;
  bool panelClosesOnOk;
};
void PrintTo(const MailCase& c, std::ostream* os) { *os << c.name; }
class FeedbackMailTest : public PanelsTest, public ::testing::WithParamInterface<MailCase> {};

TEST_P(FeedbackMailTest, TheThankYouFollowsOnlyASentMail) {
  const MailCase& c = GetParam();
  hub->references.ratingPanel->show();
  Step(1);
  ASSERT_TRUE(Press("Star3"));
  ASSERT_TRUE(Press("RatingThanks"));
  // Stored as soon as the feedback form is opened, before any mail is sent, so it does not depend
  // on the mail's result.
  EXPECT_EQ(PlayerPrefs::GetInt("RatingMe", 0), 1);
  ASSERT_TRUE(Shown("FeedbackForm"));
  canvas().Find<InputField>("FeedbackText")->SetTextWithoutNotify("More maps please");
  ASSERT_TRUE(Press("FeedbackSend"));
  EXPECT_TRUE(Shown("FeedbackSending"));
  // 0.4 s is short of the half second, so nothing has gone out; another 0.2 s makes 0.6 s and
  // exactly one mail.
  StepSeconds(0.4f);
  EXPECT_TRUE(mail->sent.empty()) << "sent after the busy indicator's half second";
  StepSeconds(0.2f);
  ASSERT_EQ(mail->sent.size(), 1u);
  // The 3 is the star pressed above, and the player's name follows the bracket without a space.
  EXPECT_EQ(mail->sent[0].subject, "[FeedBack Vantrel - 3]" + NameManager::GetPlayerName());
  EXPECT_EQ(mail->sent[0].body, "More maps please");
  EXPECT_FALSE(AlertController::api()->isShowing) << "nothing is promised before the answer";
  // The result arrives only here, so the alert and the end of the busy indicator both hang on this
  // answer.
  mail->Answer(c.result);
  Step(1);
  EXPECT_EQ(TextOf("AlertText"), c.alertText);
  EXPECT_FALSE(Shown("FeedbackSending"));
  ASSERT_TRUE(Press("AlertOk"));
  // A failed mail leaves the rating panel open after OK; only a sent one closes it.
  EXPECT_EQ(Shown("RatingPanel"), !c.panelClosesOnOk);
}

INSTANTIATE_TEST_SUITE_P(
    Rating, FeedbackMailTest,
    ::testing::Values(MailCase{"Sent", MailResult::Sent, RatingPanel::kThanks, true},
                      MailCase{"Failed", MailResult::Failed, RatingPanel::kNotSent, false},
                      MailCase{"NotConfigured", MailResult::NotConfigured, RatingPanel::kNotSent, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Settings bar

TEST_F(PanelsTest, TheSettingsBarSlidesOutAndBackAndItsTogglesFlipTheSettings) {
  SettingsBar& bar = *hub->references.settingsBar;
  // Read before the first press, so both slides are measured against the bar's own resting place.
  const Vec2 shut = bar.bar->anchoredPosition;
  // Passes if the button is hidden or merely not interactable: a shut bar may do either.
  EXPECT_FALSE(Shown("VibrationButton") && canvas().Find<Button>("VibrationButton")->interactable);
  ASSERT_TRUE(Press("SettingsButton"));
  StepSeconds(0.4f);
  EXPECT_TRUE(bar.settingsOpened);
  EXPECT_NEAR(bar.bar->anchoredPosition.y, shut.y - SettingsBar::kSlide, 0.01f);
  // A half turn can come out of the quaternion as +180 or -180 degrees, so the sign is dropped.
  EXPECT_NEAR(std::abs(glm::degrees(glm::eulerAngles(bar.SettingImage->transform().localRotation).z)), 180, 0.5f)
      << "the gear has turned half round";
  EXPECT_TRUE(canvas().Find<Button>("VibrationButton")->interactable);

  // One press has to reach the game's setting, the audio and the button's icons, which swap "On"
  // for "Off".
  ASSERT_TRUE(Press("SoundButton"));
  EXPECT_FALSE(game->Sound());
  EXPECT_FALSE(audio->EffectsOn());
  EXPECT_TRUE(ChildShown("SoundButton", "Off"));
  EXPECT_FALSE(ChildShown("SoundButton", "On"));
  ASSERT_TRUE(Press("MusicButton"));
  EXPECT_FALSE(audio->MusicOn());
  ASSERT_TRUE(Press("VibrationButton"));
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_PREFS_VIBRATION", -1), 0);

  ASSERT_TRUE(Press("SettingsButton"));
  StepSeconds(0.4f);
  EXPECT_FALSE(bar.settingsOpened);
  EXPECT_NEAR(bar.bar->anchoredPosition.y, shut.y, 0.01f);
  EXPECT_NEAR(std::abs(glm::degrees(glm::eulerAngles(bar.SettingImage->transform().localRotation).z)), 0, 0.5f);
  Restart();
  EXPECT_TRUE(ChildShown("SoundButton", "Off")) << "the stored settings show at start-up";
  EXPECT_TRUE(ChildShown("MusicButton", "Off"));
}

// ---- Back key

TEST_F(PanelsTest, TheBackKeyGoesHomeFromTheEndScreenAndAsksBeforeQuitting) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  human->KillPlayer(false, false);
  // Gives the end screen time to appear after the death.
  StepSeconds(2.5f);
  ASSERT_EQ(ShownGroups(), "GameOver");
  Input::SetKey(Key::Escape, true);
  Step(1);
  // The key is released for a frame so that the next Escape counts as a new press.
  Input::SetKey(Key::Escape, false);
  Step(1);
  EXPECT_EQ(ShownGroups(), "Home");
  EXPECT_FALSE(alert().isShowing);
  // The same key now meets the home screen, where it asks instead of navigating.
  Input::SetKey(Key::Escape, true);
  Step(1);
  Input::SetKey(Key::Escape, false);
  Step(1);
  EXPECT_EQ(TextOf("AlertText"), "Do you wanna quit game?");
  ASSERT_TRUE(Press("AlertCancel"));
  EXPECT_FALSE(Application::quitRequested);
  // Calls the handler directly, without the key. The cancelled question must be able to open
  // again, and this time OK requests the quit.
  hub->OnBackKey();
  Step(1);
  ASSERT_TRUE(Press("AlertOk"));
  EXPECT_TRUE(Application::quitRequested);
}
}  // namespace
