#include "ui/GalleryLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/LayoutKit.h"
#include "ui/UIManager.h"

namespace {
using namespace LayoutKit;
constexpr float kGap = 20;
constexpr float kButtonHeight = 64;
}  // namespace

namespace GalleryLayout {
void Build(RectTransform& top, RectTransform& home, UIManager& hub) {
  EndScreenReferences& e = hub.endRefs;
  e.GalleryButton = MakeButton(home, "GalleryButton", {1, 1}, {-40, -620}, {200, 90}, kBarBack, "GALLERY");
  if (Text* label = e.GalleryButton->gameObject().GetComponentInChildren<Text>(true)) label->fontSize = 36;

  RectTransform* panel = Group(top, "Pokedex");
  panel->gameObject().AddComponent<UIImage>()->color = {0.05f, 0.07f, 0.12f, 0.92f};  // takes every press under it
  AddText(*Pin(*panel, "GalleryTitle", {0.5f, 1}, {0, -60}, {900, 120}), "GALLERY", 90, kLight, TextAnchor::MiddleCenter);
  e.GalleryClose = MakeButton(*panel, "GalleryClose", {1, 1}, {-40, -60}, {120, 120}, kBarBack, "X");

  RectTransform* viewport = Pin(*panel, "PokedexList", {0.5f, 1}, {0, -220}, {1020, 1640});
  viewport->gameObject().AddComponent<RectMask>();
  RectTransform* content = Pin(*viewport, "PokedexContent", {0.5f, 1}, {0, 0}, {1020, 1640});
  auto* grid = content->gameObject().AddComponent<LayoutGroup>();
  grid->direction = LayoutDirection::Grid;
  grid->cellSize = {kCell, kCell + kButtonHeight};
  grid->spacing = {kGap, kGap};
  grid->columns = 3;
  grid->childAlignment = TextAnchor::UpperCenter;
  grid->fitContent = true;
  auto* scroll = viewport->gameObject().AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = viewport;
  e.PokedexContent = content;
  e.Pokedex = &panel->gameObject();

  e.PokedexSlot = [](RectTransform& parent, int /*index*/) -> GameObject* {
    RectTransform* slot = parent.AddChild("PokedexSlot");
    slot->sizeDelta = {kCell, kCell + kButtonHeight};
    RectTransform* photo = Pin(*slot, "Photo", {0.5f, 1}, {0, 0}, {kCell, kCell});
    photo->gameObject().AddComponent<UIImage>();  // first child: the picture
    Button* watch = MakeButton(*slot, "SlotWatchReplay", {0.5f, 0}, {0, 0}, {kCell, kButtonHeight - 6}, kPlay,
                               "Watch replay");
    if (Text* label = watch->gameObject().GetComponentInChildren<Text>(true)) label->fontSize = 34;
    watch->gameObject().SetActive(false);
    return &slot->gameObject();
  };
  panel->gameObject().SetActive(false);
}
}  // namespace GalleryLayout
