#include "main/TutorialScreen.h"

#include "game/GameManager.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "ui/IntroController.h"

namespace {
constexpr int kShownStep = 4;  // "Slide up to move up."

// Taps to continue whenever the tutorial waits for a tap, until it shows the step asked for.
class TutorialWalk : public Component {
public:
  void Update() override {
    IntroController* intro = IntroController::api();
    if (!intro || intro->step() >= kShownStep) {
      scene().Destroy(&gameObject());
      return;
    }
    Button* next = intro->btnNextStep.get();
    if (next && next->onClick.listenerCount() > 0 && !_tapped) _tapped = scene().System<UISystem>().Tap("TutorialNextStep");
    if (next && next->onClick.listenerCount() == 0) _tapped = false;
  }

private:
  bool _tapped = false;  // queued: the press lands in the next frame
};
}  // namespace

bool TutorialScreen::Open(Scene& scene) {
  IntroController* intro = IntroController::api();
  GameManager* game = GameManager::api();
  if (!intro || !game) return false;
  game->isFinishIntro = game->isShowedQuestIntro = false;  // as a new player sees it
  if (!intro->isRunning()) intro->initIntro(Input::joystick());
  scene.CreateObject("TutorialWalk")->AddComponent<TutorialWalk>();
  return true;
}
