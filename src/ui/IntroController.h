// IntroController: the scripted first match of a new player (static accessor api). The game is
// frozen while an instruction types itself, one character a displayed frame; the player then
// drags the hint the way it shows (or taps to continue), the tutorial steers the human itself
// by forcing the joystick, lets the game run for a fixed time and goes on. It ends at home with
// "isFinishIntro" stored, and removes itself; the skip button (shown once the greeting is
// typed) ends it the same way after the player confirms.
//
// - Delays are game seconds (they never run while frozen); typing counts frames.
// - Each step installs one way forward: a tap handler on btnNextStep, the hint's action or a
//   delayed call. A tap while a message types does nothing: typing removes the tap handlers.
// - Skip is offered only while the game is frozen waiting for the player: while the game runs
//   between two steps the script is busy, and a skip there would race its delays.
// - The end cancels every delayed call and the typing, so nothing of the script runs at home.
// - Drag lengths are screen pixels, from the press to the release on the hint.
// - Played to its end (not skipped), it goes on pointing at the quests: the home's quest button
//   is lifted above the overlay (the only thing a press reaches); it opens the quest panel and
//   `showQuestcomplete` lifts the current quest's go button, whose press ends the tutorial and
//   goes to the quest. The quest introduction counts as shown (isShowedQuestIntro) only then;
//   a skip, or nothing to point at, counts it shown at once.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;
class RectTransform;
class Joystick;
class Text;
class TutorialHint;

class IntroController : public Component {
public:
  static IntroController* api() { return _api; }
  static constexpr float kMinHintDrag = 50;  // pixels: a drag on the hint must be longer

  // Scene references (TutorialLayout)
  Ref<GameObject> overlay;         // everything the tutorial shows; hidden until it starts
  Ref<Text> txtTutDecription;      // its parent panel is shown and hidden with it
  Ref<TutorialHint> btnHintTap;    // with a UIAnimation whose clips name the gestures
  Ref<Button> btnSkip;
  Ref<Button> btnNextStep;         // covers the screen: tap to continue
  Ref<Joystick> joyStick;

  std::function<void()> actionBtnHint;  // what a long enough drag on the hint does next
  float pointDown_x = 0, pointDown_y = 0;  // pixels, where the hint was pressed
  float distanceDrag = 0;                  // pixels, the last press-to-release drag

  void Awake() override;
  void OnDestroy() override;

  void initIntro(Joystick* joystick);  // the entry, from the game controller
  void pointerDown(Vec2 pixels);
  void pointerUp(Vec2 pixels);
  void btnHintClick();
  void typeString(std::string strWannaType, std::function<void()> actionComplete = {});
  void skipTutorial();              // the confirmation; OK finishes
  void completeTutorialWithSkip();  // the end: home, stored, removed

  // The quest pointer. The composition names the two buttons; either may give none.
  std::function<Button*()> questButton;  // the home's button that opens the quest panel
  std::function<Button*()> curQuestGo;   // the current quest's go button in the open panel
  void showQuestcomplete();   // the panel is open: "Click to do quest now!" at the go button
  void finishIntroGoQuest();  // the go button was pressed: put back, then completeTutorial
  void completeTutorial();    // the end without a match: stored, removed
  bool isPointingAtQuests() const { return _pointing; }
  Ref<RectTransform> curActiveTranform;  // the widget lifted above the overlay, or none

  int step() const { return _step; }  // 0 before initIntro, then 1 ... 17
  bool isTyping() const { return _typing; }
  bool isRunning() const { return _started && !_finished; }

private:
  void Step2();
  void Step3();
  void Step4();
  void Step5();
  void Step6();
  void Step7();
  void Step8();
  void Step9();
  void Step10();
  void Step11();
  void Step12();
  void Step13();
  void Step14();
  void Step15();
  void Step16();

  // A slide step: the instruction typed, the hint showing the way; frozen until it is slid.
  void AskSlide(const char* text, const std::string& clip, Vec2 hintAt, void (IntroController::*next)());
  // After a slide: the human goes that way for `seconds`; false when it cannot be steered.
  bool GoThatWay(Vec2 direction, float seconds, void (IntroController::*next)());
  void Freeze();
  void Run();
  bool Steer(Vec2 direction);  // false when there is no joystick to force
  void After(float seconds, void (IntroController::*next)());
  void OnTap(void (IntroController::*next)());  // the one tap handler of btnNextStep
  void RemoveTapHandlers();
  void ShowText(bool shown);
  void ShowHint(const std::string& clip, Vec2 position);
  void HideHint();
  void ShowSkip(bool shown);
  void FinishPlayed();  // the tap after the last message: the end, then the quest pointer
  void EndTutorialMatch();
  bool PointAtQuests();  // false: nothing to point at
  void Lift(Button& button, int& handler, void (IntroController::*onPress)());
  void PutBack();
  void Remove();
  Routine typeSentence(std::string message, std::function<void()> actionComplete);

  static inline IntroController* _api = nullptr;
  int _step = 0;
  bool _started = false, _finished = false;
  bool _typing = false;
  bool _skipOffered = false;  // the greeting is typed: skip is offered whenever the game is frozen
  bool _frozen = false;
  RoutineHandle _typingRoutine;
  bool _pointing = false;  // the match part is over; the quest pointer shows
  // Where the lifted widget came from, to put it back as it was.
  Ref<RectTransform> preActiveParent;
  int preSiblingIndex = 0;
  Vec2 preAnchorMin{}, preAnchorMax{}, prePivot{}, prePosition{}, preSize{};
  Ref<Button> _liftedButton;
  int _liftedHandler = -1;
};
