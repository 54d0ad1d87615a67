#include "ui/IntroController.h"

#include <algorithm>

#include "game/GameManager.h"
#include "match/Player.h"
#include "match/ZoneManager.h"
#include "platform/core/Log.h"
#include "platform/input/Joystick.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIRect.h"
#include "ui/AlertController.h"
#include "ui/TutorialHint.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kGreeting = "  Welcome Tarnel.io! Let’s Tutorial !\n\n            -Tap to continue- ";
constexpr const char* kSlideUp = "Slide up to move up.";
constexpr const char* kSlideLeft = "Slide left to turn left.";
constexpr const char* kSlideDown = "Slide down to turn back and expand your zone.";
constexpr const char* kExpanded =
    "You know how to expand your zone. Next, I will show you how to attack enemy.\n          -Tap to continue- ";
constexpr const char* kEnemy = "Oh! enemy in front, slide to enemy to attack him.";
constexpr const char* kOwnTrail =
    "Now, you know how to attack enemy. Remember, if you hit your trail, you die too, Let's see.\n          -Tap to "
    "continue-";
constexpr const char* kFinish = "Be careful about your trail.\n Finish tutorial\n          -Tap to continue-";
constexpr const char* kSkipQuestion = "Skip tutorial nerver show again, are you sure?";
constexpr const char* kGoQuest = "Click to do quest now!";

// Bytes of the UTF-8 sequence that starts with `lead` (1 for a stray continuation byte).
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}
}  // namespace

void IntroController::Awake() {
  if (!_api) _api = this;
}

void IntroController::OnDestroy() {
  if (_api == this) _api = nullptr;
}

// ---- Entry and pointer handlers

void IntroController::initIntro(Joystick* joystick) {
  if (_started) return;
  _started = true;
  _step = 1;
  GameManager* game = GameManager::api();
  if (game) {
    game->isFirstTimeIntro = true;
    game->introRunning = true;
  }
  joyStick = joystick;
  ShowSkip(false);
  if (overlay) overlay->SetActive(true);
  if (game) game->Play(false);
  ShowText(false);
  HideHint();
  if (!game || !game->isPLaying) {
    Log::Warning("TUTORIAL", "the tutorial's match could not start: the tutorial ends at home");
    completeTutorialWithSkip();
    return;
  }
  After(1.0f, &IntroController::Step2);
}

void IntroController::pointerDown(Vec2 pixels) {
  pointDown_x = pixels.x;
  pointDown_y = pixels.y;
  distanceDrag = 0;
}

void IntroController::pointerUp(Vec2 pixels) { distanceDrag = glm::distance(Vec2(pointDown_x, pointDown_y), pixels); }

void IntroController::btnHintClick() {
  if (!actionBtnHint || distanceDrag <= kMinHintDrag) return;
  std::function<void()> next = std::move(actionBtnHint);
  actionBtnHint = nullptr;
  next();
}

// ---- Typing

void IntroController::typeString(std::string strWannaType, std::function<void()> actionComplete) {
  RemoveTapHandlers();
  ShowText(true);
  // A hint dragged before its message was typed out moves on: the old message stops typing.
  if (_typingRoutine) StopCoroutine(_typingRoutine);
  _typingRoutine = StartCoroutine(typeSentence(std::move(strWannaType), std::move(actionComplete)));
}

Routine IntroController::typeSentence(std::string message, std::function<void()> actionComplete) {
  _typing = true;
  if (txtTutDecription) txtTutDecription->text.clear();
  // One character (not byte) a frame: the curly apostrophe is three bytes.
  for (size_t i = 0; i < message.size();) {
    const size_t n = std::min(SequenceLength(static_cast<unsigned char>(message[i])), message.size() - i);
    if (txtTutDecription) txtTutDecription->text.append(message, i, n);
    i += n;
    co_await NextFrame();
  }
  _typing = false;
  _typingRoutine = {};
  if (actionComplete) actionComplete();
}

// ---- The steps

void IntroController::Step2() {
  _step = 2;
  typeString(kGreeting, [this] {
    _skipOffered = true;
    ShowSkip(_frozen);
    OnTap(&IntroController::Step3);
  });
  Freeze();
}

void IntroController::Step3() {
  _step = 3;
  ShowText(false);
  RemoveTapHandlers();
  Run();
  After(0.75f, &IntroController::Step4);
}

void IntroController::Step4() {
  _step = 4;
  AskSlide(kSlideUp, "MoveTop", {0, 200}, &IntroController::Step5);
}

void IntroController::Step5() {
  _step = 5;
  if (!GoThatWay({0, 1}, 1.25f, &IntroController::Step6)) {
    Log::Warning("TUTORIAL", "no joystick to steer the human: the tutorial ends at home");
    completeTutorialWithSkip();
  }
}

void IntroController::Step6() {
  _step = 6;
  AskSlide(kSlideLeft, "MoveLeft", {-141, 0}, &IntroController::Step7);
}

void IntroController::Step7() {
  _step = 7;
  GoThatWay({-1, 0}, 0.75f, &IntroController::Step8);
}

void IntroController::Step8() {
  _step = 8;
  AskSlide(kSlideDown, "MoveDown", {0, -200}, &IntroController::Step9);
}

void IntroController::Step9() {
  _step = 9;
  GoThatWay({0, -1}, 1.25f, &IntroController::Step10);
}

void IntroController::Step10() {
  _step = 10;
  typeString(kExpanded, [this] { OnTap(&IntroController::Step11); });
  Freeze();
}

void IntroController::Step11() {
  _step = 11;
  ShowText(false);
  RemoveTapHandlers();
  Steer({-1, 0});
  Run();
  if (ZoneManager* registry = ZoneManager::instance) registry->SpawnPlayer(true);
  After(0.75f, &IntroController::Step12);
}

void IntroController::Step12() {
  _step = 12;
  AskSlide(kEnemy, "MoveAttackEnemy", {-141, 150}, &IntroController::Step13);
}

void IntroController::Step13() {
  _step = 13;
  GoThatWay({-0.5f, 0.8f}, 1.0f, &IntroController::Step14);
}

void IntroController::Step14() {
  _step = 14;
  Freeze();
  typeString(kOwnTrail, [this] { OnTap(&IntroController::Step15); });
}

void IntroController::Step15() {
  _step = 15;
  RemoveTapHandlers();
  ShowText(false);
  Run();
  // Right, then back down across the trail just drawn: the human runs into it.
  Invoke("SteerRight", 0.25f, [this] { Steer({1, 0}); });
  Invoke("SteerDown", 0.5f, [this] { Steer({0, -1}); });
  After(2.0f, &IntroController::Step16);
}

void IntroController::Step16() {
  _step = 16;
  // Stored already: a player who leaves during the last message is not shown it again.
  PlayerPrefs::SetInt("isFinishIntro", 1);
  typeString(kFinish, [this] { OnTap(&IntroController::FinishPlayed); });
}

// ---- Skip and the end

void IntroController::skipTutorial() {
  if (!isRunning() || !_frozen || !_skipOffered) return;
  AlertController* alert = AlertController::api();
  if (!alert) {
    completeTutorialWithSkip();
    return;
  }
  Ref<IntroController> self(this);
  alert->showAlert(kSkipQuestion, [self] {
    if (IntroController* tutorial = self.get()) tutorial->completeTutorialWithSkip();
  }, true);
}

void IntroController::completeTutorialWithSkip() {
  if (_finished) return;
  EndTutorialMatch();
  if (GameManager* game = GameManager::api()) game->isShowedQuestIntro = true;
  Remove();
}

void IntroController::FinishPlayed() {
  if (_finished) return;
  EndTutorialMatch();
  if (PointAtQuests()) return;
  if (GameManager* game = GameManager::api()) game->isShowedQuestIntro = true;
  Remove();
}

void IntroController::EndTutorialMatch() {
  _finished = true;
  _step = 17;
  // Nothing of the script may run at home: no step's delay, no typing, no hint.
  CancelInvoke();
  StopAllCoroutines();
  _typingRoutine = {};
  _typing = false;
  RemoveTapHandlers();
  actionBtnHint = nullptr;
  ShowSkip(false);
  GameManager* game = GameManager::api();
  ZoneManager* registry = ZoneManager::instance;
  // Still in the tutorial's state: this death is no game over and counts in no statistics.
  if (Player* human = registry ? registry->myPlayer.get() : nullptr) human->KillPlayer(true, false);
  if (UIManager* hub = UIManager::Instance) hub->Home();
  Run();
  if (game) game->isFinishIntro = true;
  PlayerPrefs::SetInt("isFinishIntro", 1);
  if (game) {
    // The tutorial's match is over without an end screen: play starts the next match, and the
    // roster records nothing of this one.
    game->introRunning = false;
    game->isPLaying = false;
    game->saveBotData();
    game->introComplete();
  }
  if (joyStick) joyStick->ForceDirection({0, 0});
}

void IntroController::Remove() {
  PutBack();
  _pointing = false;
  scene().Destroy(&gameObject());
}

// ---- The quest pointer

bool IntroController::PointAtQuests() {
  Button* tile = questButton ? questButton() : nullptr;
  if (!tile || !tile->gameObject().activeInHierarchy()) return false;
  _pointing = true;
  ShowText(false);
  Lift(*tile, _liftedHandler, &IntroController::showQuestcomplete);
  return true;
}

void IntroController::showQuestcomplete() {
  PutBack();
  // The quest panel opens over the tutorial's layer: the tutorial comes over it, under the alert.
  if (Transform* parent = transform().parent()) {
    Transform* alert = parent->Find("Alert");
    transform().SetSiblingIndex(alert ? alert->GetSiblingIndex() : parent->childCount() - 1);
  }
  Button* go = curQuestGo ? curQuestGo() : nullptr;
  if (!go || !go->gameObject().activeInHierarchy()) {
    Log::Info("TUTORIAL", "no quest to point at: the tutorial ends");
    completeTutorial();
    return;
  }
  typeString(kGoQuest);
  Lift(*go, _liftedHandler, &IntroController::finishIntroGoQuest);
}

void IntroController::finishIntroGoQuest() {
  PutBack();
  completeTutorial();
}

void IntroController::completeTutorial() {
  StopAllCoroutines();
  _typingRoutine = {};
  _typing = false;
  RemoveTapHandlers();
  GameManager* game = GameManager::api();
  if (game) {
    game->isFinishIntro = true;
    game->isShowedQuestIntro = true;
  }
  PlayerPrefs::SetInt("isFinishIntro", 1);
  Remove();
}

void IntroController::Lift(Button& button, int& handler, void (IntroController::*onPress)()) {
  RectTransform* widget = button.gameObject().GetComponent<RectTransform>();
  RectTransform* lift = overlay ? overlay->GetComponent<RectTransform>() : nullptr;
  if (!widget || !lift || !widget->parentRect()) return;
  // Where it is drawn now, in canvas units: it stays there, over the overlay's shade. A widget
  // made in this frame (the rows of a panel just opened) is laid out first.
  if (Canvas* canvas = widget->canvas()) canvas->Layout();
  const UIRect at = widget->canvasRect();
  const UIRect over = lift->canvasRect();
  preActiveParent = widget->parentRect();
  preSiblingIndex = widget->transform().GetSiblingIndex();
  preAnchorMin = widget->anchorMin;
  preAnchorMax = widget->anchorMax;
  prePivot = widget->pivot;
  prePosition = widget->anchoredPosition;
  preSize = widget->sizeDelta;
  curActiveTranform = widget;
  widget->transform().SetParent(&lift->transform(), false);
  widget->transform().SetSiblingIndex(lift->transform().childCount() - 1);
  widget->SetAnchors({0, 0}, {0, 0});
  widget->pivot = {0.5f, 0.5f};
  widget->anchoredPosition = at.center() - over.min;
  widget->sizeDelta = at.size();
  if (overlay) overlay->SetActive(true);
  ShowHint("GotoQuest", at.center() - over.center());
  _liftedButton = &button;
  handler = button.onClick.AddListener([this, onPress] { (this->*onPress)(); });
}

void IntroController::PutBack() {
  if (Button* button = _liftedButton.get(); button && _liftedHandler >= 0) button->onClick.RemoveListener(_liftedHandler);
  _liftedButton = nullptr;
  _liftedHandler = -1;
  HideHint();
  RectTransform* widget = curActiveTranform.get();
  curActiveTranform = nullptr;
  RectTransform* parent = preActiveParent.get();
  preActiveParent = nullptr;
  if (!widget || !parent) return;
  widget->transform().SetParent(&parent->transform(), false);
  widget->transform().SetSiblingIndex(preSiblingIndex);
  widget->anchorMin = preAnchorMin;
  widget->anchorMax = preAnchorMax;
  widget->pivot = prePivot;
  widget->anchoredPosition = prePosition;
  widget->sizeDelta = preSize;
  widget->transform().localScale = Vec3(1);
}

// ---- Helpers

void IntroController::AskSlide(const char* text, const std::string& clip, Vec2 hintAt, void (IntroController::*next)()) {
  typeString(text);
  ShowHint(clip, hintAt);
  actionBtnHint = [this, next] { (this->*next)(); };
  Freeze();
}

bool IntroController::GoThatWay(Vec2 direction, float seconds, void (IntroController::*next)()) {
  ShowText(false);
  HideHint();
  if (!Steer(direction)) return false;
  Run();
  After(seconds, next);
  return true;
}

void IntroController::Freeze() {
  Time::timeScale = 0;
  _frozen = true;
  ShowSkip(_skipOffered);
}

void IntroController::Run() {
  Time::timeScale = 1;
  _frozen = false;
  ShowSkip(false);
}

bool IntroController::Steer(Vec2 direction) {
  Joystick* joystick = joyStick.get();
  if (!joystick) return false;
  joystick->ForceDirection(direction);
  return true;
}

void IntroController::After(float seconds, void (IntroController::*next)()) {
  Invoke("NextStep", seconds, [this, next] { (this->*next)(); });
}

void IntroController::OnTap(void (IntroController::*next)()) {
  if (btnNextStep) btnNextStep->onClick.AddListener([this, next] { (this->*next)(); });
}

void IntroController::RemoveTapHandlers() {
  if (btnNextStep) btnNextStep->onClick.RemoveAllListeners();
}

void IntroController::ShowText(bool shown) {
  Text* text = txtTutDecription.get();
  if (!text) return;
  Transform* panel = text->transform().parent();
  (panel ? panel->gameObject() : text->gameObject()).SetActive(shown);
}

void IntroController::ShowHint(const std::string& clip, Vec2 position) {
  TutorialHint* hint = btnHintTap.get();
  if (!hint) return;
  hint->gameObject().SetActive(true);
  if (RectTransform* rt = hint->gameObject().GetComponent<RectTransform>()) rt->anchoredPosition = position;
  if (UIAnimation* animation = hint->gameObject().GetComponent<UIAnimation>()) animation->Play(clip);
}

void IntroController::HideHint() {
  actionBtnHint = nullptr;
  if (TutorialHint* hint = btnHintTap.get()) hint->gameObject().SetActive(false);
}

void IntroController::ShowSkip(bool shown) {
  if (btnSkip) btnSkip->gameObject().SetActive(shown && isRunning());
}
