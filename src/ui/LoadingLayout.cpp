/*
 * Builds the loading screen's widgets and hands the two that show progress, the bar's fill and the
 * runner, to the ChangeToMainScene component it returns. The loader sits on the root object beside
 * the canvas.
 */
#include "ui/LoadingLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "ui/ChangeToMainScene.h"
#include "ui/LayoutKit.h"

using namespace LayoutKit;

ChangeToMainScene* LoadingLayout::Build(Scene& scene) {
  GameObject* root = scene.CreateObject("Loading");
  RectTransform& top = *root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  auto* loader = root->AddComponent<ChangeToMainScene>();
  AddImage(*Group(top, "LoadingBackground"), Color{0.55f, 0.78f, 0.95f, 1});
  AddText(*Pin(top, "LoadingTitle", {0.5f, 0.5f}, {0, 300}, {1000, 220}), "VANTREL", 180, kTitle,
          TextAnchor::MiddleCenter);
  RectTransform* back = Pin(top, "LoadingBar", {0.5f, 0.5f}, {0, -200}, {420, 50});
  back->pivot = {0.5f, 0.5f};
  AddImage(*back, kBarBack);
  RectTransform* fill = Group(*back, "imgFillChangeScene");
  loader->imgFillChangeScene = AddImage(*fill, kPlay);
  // A child of the bar, so its x counts from the bar's centre and kRunnerFrom is where it starts.
  RectTransform* runner = Pin(*back, "imgIORunning", {0.5f, 0.5f}, {ChangeToMainScene::kRunnerFrom, 0}, {70, 70});
  runner->pivot = {0.5f, 0.5f};
  AddImage(*runner, kBest);
  loader->imgIORunning = runner;
  // Called last, when both widget references are set, so the screen starts at zero progress.
  loader->SetProgress(0);
  return loader;
}
