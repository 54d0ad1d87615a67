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
#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;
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
  Routine typeSentence(std::string message, std::function<void()> actionComplete);

  static inline IntroController* _api = nullptr;
  int _step = 0;
  bool _started = false, _finished = false;
  bool _typing = false;
  bool _skipOffered = false;  // the greeting is typed: skip is offered whenever the game is frozen
  bool _frozen = false;
  RoutineHandle _typingRoutine;
};
