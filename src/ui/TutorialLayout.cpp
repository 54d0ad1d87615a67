#include "ui/TutorialLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIImage.h"
#include "ui/IntroController.h"
#include "ui/LayoutKit.h"
#include "ui/TutorialHint.h"

using namespace LayoutKit;

namespace {
const Color kShade{0, 0, 0, 0.18f};            // over the arena while the tutorial shows
const Color kTextBack{0.05f, 0.07f, 0.12f, 0.85f};
const Color kTouchArea{1, 1, 1, 0.12f};        // where a slide on the hint starts
const Color kHand{1, 1, 1, 0.9f};
constexpr float kTravel = 150;                 // canvas units the hand slides

// The hand slides from the hint's centre the way the gesture goes, fading out at the end.
UIClip Slide(const char* name, Vec2 towards) {
  const Vec2 to = towards * kTravel;
  return UIClip(name)
      .Target("Hand")
      .Move({0, 0}, to, 0.8f, Ease::InOutQuad)
      .Fade(0.9f, 0, 0.25f, Ease::Linear, 0.65f)
      .Loop();
}
}  // namespace

IntroController* TutorialLayout::Build(RectTransform& top) {
  RectTransform* root = Group(top, "Tutorial");
  IntroController* intro = root->gameObject().AddComponent<IntroController>();
  RectTransform* overlay = Group(*root, "TutorialOverlay");
  intro->overlay = &overlay->gameObject();

  RectTransform* next = Group(*overlay, "TutorialNextStep");
  next->gameObject().AddComponent<UIImage>()->color = kShade;
  intro->btnNextStep = next->gameObject().AddComponent<Button>();

  RectTransform* panel = Pin(*overlay, "TutorialTextPanel", {0.5f, 1}, {0, -300}, {1000, 380});
  AddImage(*panel, kTextBack);
  RectTransform* textRect = Group(*panel, "TutorialText");
  textRect->Stretch(30);
  Text* text = AddText(*textRect, "", 56, kLight, TextAnchor::MiddleCenter);
  text->wrap = true;
  intro->txtTutDecription = text;

  RectTransform* hint = Pin(*overlay, "TutorialHint", {0.5f, 0.5f}, {0, 0}, {320, 320});
  hint->gameObject().AddComponent<UIImage>()->color = kTouchArea;  // takes the press
  TutorialHint* handler = hint->gameObject().AddComponent<TutorialHint>();
  handler->intro = intro;
  AddImage(*Pin(*hint, "Hand", {0.5f, 0.5f}, {0, 0}, {110, 110}), kHand);
  auto* animation = hint->gameObject().AddComponent<UIAnimation>();
  animation->AddClip(Slide("MoveTop", {0, 1}));
  animation->AddClip(Slide("MoveLeft", {-1, 0}));
  animation->AddClip(Slide("MoveDown", {0, -1}));
  animation->AddClip(Slide("MoveAttackEnemy", {-0.53f, 0.85f}));
  // A tap on the lifted button: the hand comes in from below right, under the button's corner.
  animation->AddClip(UIClip("GotoQuest")
                         .Target("Hand")
                         .Move({150, -150}, {70, -70}, 0.5f, Ease::OutQuad)
                         .Scale({1, 1}, {0.8f, 0.8f}, 0.2f, Ease::InOutQuad, 0.5f)
                         .Loop());
  intro->btnHintTap = handler;

  // Bottom left: the HUD has the ranking and the share at the top and the mini-map bottom right.
  Button* skip = MakeButton(*overlay, "TutorialSkip", {0, 0}, {40, 80}, {260, 110}, kBarBack, "SKIP");
  skip->onClick.AddListener([self = Ref<IntroController>(intro)] {
    if (IntroController* tutorial = self.get()) tutorial->skipTutorial();
  });
  intro->btnSkip = skip;

  overlay->gameObject().SetActive(false);
  return intro;
}
