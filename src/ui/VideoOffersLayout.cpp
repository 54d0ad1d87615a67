/*
 * Creates the two offer buttons and then hands their parts to the game controller. The object
 * names are the only link between the two steps: Build gives them out and Wire looks them up on
 * the canvas. Build therefore has to run first, and a renamed object must be renamed in both
 * places.
 */
#include "ui/VideoOffersLayout.h"

#include "game/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "ui/LayoutKit.h"
#include "ui/TimeCountDownController.h"

using namespace LayoutKit;

namespace {
const Color kBadge{0.9f, 0.2f, 0.2f, 1};
const Color kGift{0.55f, 0.3f, 0.75f, 1};
const Color kVideo{0.2f, 0.55f, 0.85f, 1};

// A button with a badge dot and a countdown below it.
Button* OfferButton(RectTransform& home, const char* name, const char* badge, const char* countdown, Vec2 at,
                    Color color, const char* label) {
  Button* b = MakeButton(home, name, {0, 1}, at, {240, 110}, color, label);
  RectTransform& rt = *b->gameObject().GetComponent<RectTransform>();
  RectTransform* dot = Pin(rt, badge, {1, 1}, {10, 10}, {44, 44});
  AddImage(*dot, kBadge);
  dot->gameObject().SetActive(false);
  // The countdown is pinned to the home rect rather than to the button, 120 units lower: a button
  // at (40, -420) has its timer at (40, -540).
  RectTransform* timer = Pin(home, countdown, {0, 1}, at + Vec2(0, -120), {240, 60});
  auto* widget = timer->gameObject().AddComponent<TimeCountDownController>();
  widget->txtTime = AddText(*Group(*timer, std::string(countdown) + "Text"), "", 44, kTitle, TextAnchor::MiddleCenter);
  widget->isShowDone = true;
  widget->doneText = "";
  return b;
}
}  // namespace

void VideoOffersLayout::Build(RectTransform& home) {
  Button* energy = OfferButton(home, "EnergyVideoButton", "EnergyVideoBadge", "EnergyVideoCountdown", {40, -420},
                               kVideo, "+10");
  // The controller is looked up at each click, so Build needs none to exist, and a click without
  // one does nothing.
  energy->onClick.AddListener([] {
    if (GameManager* g = GameManager::api()) g->watchVideoToMoreLife();
  });
  Button* gift = OfferButton(home, "GiftButton", "GiftBadge", "GiftCountdown", {40, -620}, kGift, "FREE");
  RectTransform* big = Pin(*gift->gameObject().GetComponent<RectTransform>(), "GiftBig", {0, 1}, {-10, 10}, {60, 60});
  AddImage(*big, kBest);
  big->gameObject().SetActive(false);
  gift->onClick.AddListener([] {
    if (GameManager* g = GameManager::api()) g->confirmWatchRecieveGold();
  });
}

void VideoOffersLayout::Wire(GameManager& game, Canvas& canvas) {
  auto find = [&canvas](const char* name) { return canvas.Find(name); };
  game.lifeNotif = find("EnergyVideoBadge");
  game.goldNotif = find("GiftBadge");
  game.giftExtra = find("GiftBig");
  // A countdown that is not found leaves the controller's reference as it was, while the three
  // marks above take whatever the search returns.
  if (GameObject* o = find("EnergyVideoCountdown")) game.timeCountdownViewAds = o->GetComponent<TimeCountDownController>();
  if (GameObject* o = find("GiftCountdown")) game.timeCountDownRecieveGold = o->GetComponent<TimeCountDownController>();
  // These checks come last, when the badges and countdowns they may need are already assigned.
  game.checkCanWatchVideoReceiveGold();
  game.checkCanWatchVideoMoreLife();
}
