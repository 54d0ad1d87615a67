/*
 * Plays a recorded run at the pace the controls set and draws it once per shown frame. ShownFrames
 * returns a function that keeps the controls, the bar and the flow's flag between calls; each call
 * reads the keys, adds the elapsed time, steps the frames that are due and then draws.
 * PlayInWindow runs that function from the app's frame loop and quits once it returns false.
 */
#include "main/ReplayWatch.h"

#include <algorithm>
#include <memory>

#include "game/GameManager.h"
#include "main/HeadlessMatch.h"
#include "match/FollowTarget.h"
#include "match/Player.h"
#include "match/ZoneManager.h"
#include "platform/app/DesktopApp.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "replay/ReplayControls.h"
#include "replay/ReplayPlayer.h"
#include "ui/LayoutKit.h"
#include "ui/UIManager.h"

namespace ReplayWatch {
// Returns the speed label for UpdateBar to rewrite, or null when the hub, its canvas or the root
// is missing; UpdateBar accepts that null.
Text* ShowBar(const ReplayControls& controls, const char* keys) {
  UIManager* hub = UIManager::Instance;
  Canvas* canvas = hub ? hub->references.canvas.get() : nullptr;
  RectTransform* root = canvas ? canvas->rectTransform() : nullptr;
  if (!root) return nullptr;
  RectTransform* bar = LayoutKit::Pin(*root, "ReplayBar", {0.5f, 0}, {0, 40}, {1000, 170});
  LayoutKit::AddImage(*bar, LayoutKit::kPanel);
  Text* label = LayoutKit::AddText(*LayoutKit::Pin(*bar, "Speed", {0.5f, 1}, {0, -12}, {960, 80}), controls.Label(), 64,
                                   LayoutKit::kLight, TextAnchor::MiddleCenter);
  LayoutKit::AddText(*LayoutKit::Pin(*bar, "Keys", {0.5f, 0}, {0, 14}, {960, 60}),
                     keys ? keys : "Space: pause    Up/Down: speed    Left/Right: follow", 36,
                     LayoutKit::kLight, TextAnchor::MiddleCenter);
  return label;
}

void UpdateBar(Text* bar, const ReplayControls& controls) {
  if (bar) bar->text = controls.Label();
}

namespace {
// The human goes first, when there is one, and the others keep their registration order;
// controls.follow is an index into this list.
std::vector<Player*> Participants() {
  std::vector<Player*> out;
  if (!ZoneManager::instance) return out;
  if (Player* human = ZoneManager::instance->myPlayer.get()) out.push_back(human);
  for (Player* p : ZoneManager::instance->Players())
    if (p != ZoneManager::instance->myPlayer.get()) out.push_back(p);
  return out;
}
}  // namespace

std::function<bool(float)> ShownFrames(Scene& scene, ReplayPlayer& player, const LaunchOptions& options, const char* keys,
                                       std::function<void(const PointerEvent&)> onPress) {
  struct Watch {
    ReplayControls controls;
    Text* bar = nullptr;
    bool screenOpened = false;
  };
  // Shared, because the returned function outlives this call and std::function needs a copyable
  // target. The scene, the player and the render system are captured by reference and must outlive
  // that function.
  auto watch = std::make_shared<Watch>();
  RenderSystem& render = scene.System<RenderSystem>();
  render.drawEachFrame = false;  // drawn once per shown frame, below
  // A replay that records no screen was played without a window, on the first target size.
  const auto& actions = player.replay().actions;
  if (std::none_of(actions.begin(), actions.end(), [](const ReplayAction& a) { return a.kind == ReplayAction::Kind::ScreenSize; }))
    render.SetPlayedScreen(RenderSystem::kDefaultWidth, RenderSystem::kDefaultHeight);
  // Presses go nowhere: the recorded run had its own, and a click must not change this one.
  Input::SetPointerCapture([onPress = std::move(onPress)](const PointerEvent& e) {
    if (onPress) onPress(e);
    return true;
  });
  return [watch, &scene, &player, &render, options, keys](float shownSeconds) {
    ReplayControls& controls = watch->controls;
    const std::vector<Player*> before = Participants();
    // The count handed over is at least 1, even when there are no participants.
    controls.ReadKeys(int(std::max<size_t>(before.size(), 1)));
    controls.AddShownTime(shownSeconds);
    // One shown frame may step several recorded frames or none: at double speed, recorded frames
    // of 1/60 s on a 60 Hz display come to about two per call.
    while (!player.finished() && controls.PlayAnother(player.nextFrameTime())) {
      player.StepFrame(scene);
      // Runs after each step and not once per shown frame, as the recorded run did; otherwise
      // screens and the match start would fall on other frames when the speed changes.
      FollowHeadlessFlow(options, watch->screenOpened);
    }
    // The bar waits until the game has started. If ShowBar finds no canvas, the pointer stays null
    // and the next call tries again.
    if (!watch->bar && GameManager::api() && GameManager::api()->IsStarted) watch->bar = ShowBar(controls, keys);
    UpdateBar(watch->bar, controls);
    // Drawing only: the camera over the followed participant, then back where the match has it.
    GameManager* game = GameManager::api();
    GameObject* camera = game ? game->gameplayCamera.get() : nullptr;
    // Listed anew, because the steps above may have removed participants and left pointers in the
    // earlier list dangling.
    const std::vector<Player*> now = Participants();
    // Index 0 leaves the camera where the match has it, and so does an index past the end, as when
    // the list has shrunk since the choice was made.
    Player* followed = controls.follow > 0 && controls.follow < int(now.size()) ? now[size_t(controls.follow)] : nullptr;
    FollowTarget* follow = camera ? camera->GetComponent<FollowTarget>() : nullptr;
    const Vec3 kept = camera ? camera->transform().position() : Vec3(0);
    // The match camera's own offset is used, so the followed participant is seen from the usual
    // distance and angle.
    if (followed && follow) camera->transform().SetPosition(followed->transform().position() + follow->offset);
    render.Render();
    if (followed && follow) camera->transform().SetPosition(kept);
    return !player.finished();
  };
}

void PlayInWindow(DesktopApp& app, Scene& scene, ReplayPlayer& player, const LaunchOptions& options) {
  std::function<bool(float)> shown = ShownFrames(scene, player, options);
  app.stepFrame = [&](float shownSeconds) {
    if (!shown(shownSeconds)) app.Quit();
  };
  while (app.RunFrame()) {
  }
  // The step function refers to the local `shown`, so it must be removed before this function
  // returns.
  app.stepFrame = nullptr;
}
}  // namespace ReplayWatch
