/*
 * Builds the map widgets of the hub and stores references to them in the hub's mapRefs, through
 * which they are filled and shown later. The maps button goes under the home screen, the mini-map
 * and its countdown under the match screen, and the list and the two pop-ups under the top
 * rectangle. Slots are not made here: MakeSlot is handed over as a function. The maps button,
 * list, pop-ups and mini-map start hidden.
 */
#include "ui/MapListLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/LayoutKit.h"
#include "ui/LevelListSlot.h"
#include "ui/MiniMapView.h"
#include "ui/TimeCountDownController.h"
#include "ui/UnlockMapAlert.h"
#include "ui/UIManager.h"

namespace {
using namespace LayoutKit;
// Canvas units. With the gap of 14 that MakeSlot adds, slots repeat every 194 units.
constexpr float kSlotHeight = 180;
constexpr Color kSlotBack{1, 1, 1, 0.9f};
constexpr Color kLimit{0.9f, 0.2f, 0.2f, 1};

// Builds one slot and connects its widgets to a LevelListSlot. The caller still has to set the
// slot's Level, Index and iconTexture and call SetData; until then it holds placeholder texts and
// plain images.
LevelListSlot* MakeSlot(RectTransform& parent, int position) {
  // Slots hang from the parent's top edge and go down: positions 0, 1 and 2 sit at y 0, -194 and
  // -388.
  Button* button = MakeButton(parent, "LevelSlot" + std::to_string(position), {0.5f, 1},
                              {0, -float(position) * (kSlotHeight + 14)}, {960, kSlotHeight}, kSlotBack, "");
  RectTransform& rt = *button->gameObject().GetComponent<RectTransform>();
  rt.pivot = {0.5f, 1};
  auto* slot = rt.gameObject().AddComponent<LevelListSlot>();
  slot->button = button;
  RectTransform* icon = Pin(rt, "Icon", {0, 0.5f}, {20, 0}, {160, 160});
  icon->pivot = {0, 0.5f};
  slot->Icon = AddImage(*icon, kLight);
  slot->IconBest = AddImage(*icon->AddChild("IconBest"), kLight);
  // Covers the icon exactly, so the photograph replaces it when UpdateData shows this image and
  // the icon is there again when it is hidden.
  slot->IconBest->rectTransform()->Stretch();
  RectTransform* name = Pin(rt, "Name", {0, 1}, {210, -12}, {500, 70});
  name->pivot = {0, 1};
  // Starts empty, and no field of the slot refers to it.
  AddText(*name, "", 52, kTitle, TextAnchor::MiddleLeft);
  // The pivot is set to the bottom centre below, so half the width is added to x: 210 + 153.5 =
  // 363.5 puts the left edge at 210, in line with the name.
  RectTransform* bar = Pin(rt, "BestBarContainer", {0, 0}, {210 + LevelListSlot::kBarWidth / 2, 40},
                           {LevelListSlot::kBarWidth, 44});
  bar->pivot = {0.5f, 0};
  slot->BestBarContainer = &bar->gameObject();
  AddImage(*bar, kBarBack);
  RectTransform* shadow = bar->AddChild("BestBarShadow");
  shadow->Stretch();
  // As large as the fill but 6 units lower, so a strip of it shows under the bar. UpdateData gives
  // both the same fill amount.
  shadow->anchoredPosition = {0, -6};
  slot->BestBarShadow = AddImage(*shadow, kDark);
  RectTransform* fill = bar->AddChild("BestBarFill");
  fill->Stretch();
  slot->BestBarFill = AddImage(*fill, kBest);
  // Pinned to the bar's centre because UpdateData computes its x from there. At 64 high on a bar
  // of 44 it stands out 10 units above and below.
  RectTransform* limit = Pin(*bar, "Limit", {0.5f, 0.5f}, {0, 0}, {8, 64});
  AddImage(*limit, kLimit);
  slot->Limit = limit;
  RectTransform* best = Pin(rt, "BestText", {1, 0}, {-30, 30}, {320, 70});
  best->pivot = {1, 0};
  slot->BestText = AddText(*best, "0.00%", 56, kTitle, TextAnchor::MiddleRight);
  RectTransform* crown = Pin(rt, "Crowns", {1, 1}, {-30, -20}, {60, 60});
  crown->pivot = {1, 1};
  slot->Crowns = AddImage(*crown, kBest);
  RectTransform* unlock = Pin(rt, "TextUnlock", {0, 0}, {210, 24}, {720, 90});
  unlock->pivot = {0, 0};
  slot->TextUnlock = AddText(*unlock, "", 38, kDark, TextAnchor::MiddleLeft);
  // In the same place as TextUnlock: UpdateData shows one of the two on a locked map and neither
  // on an unlocked one, where the bar takes this space.
  RectTransform* unknown = Pin(rt, "TextUnlockUnknow", {0, 0}, {210, 24}, {720, 90});
  unknown->pivot = {0, 0};
  slot->TextUnlockUnknow = AddText(*unknown, "???", 60, kDark, TextAnchor::MiddleLeft);
  // The slot and the button are components of the same object, so the captured pointer lasts as
  // long as the button that holds the listener.
  button->onClick.AddListener([slot] { slot->SelectLevel(); });
  return slot;
}
}  // namespace

// The click listeners keep a reference to the hub, so the hub must outlive these widgets.
void MapListLayout::Build(RectTransform& top, RectTransform& home, RectTransform& game, UIManager& hub) {
  MapListReferences& r = hub.mapRefs;
  {  // the maps button: the chosen map's icon over a bar of how many maps are playable
    Button* maps = MakeButton(home, "MapsButton", {0, 0}, {40, 460}, {200, 200}, kPanel, "");
    RectTransform& rt = *maps->gameObject().GetComponent<RectTransform>();
    RectTransform* icon = Pin(rt, "MapIcon", {0.5f, 1}, {0, -10}, {140, 140});
    r.MapIcon = AddImage(*icon, kLight);
    RectTransform* back = Pin(rt, "MapsBtnBarBack", {0.5f, 0}, {0, 12}, {170, 26});
    AddImage(*back, kBarBack);
    RectTransform* shadow = back->AddChild("MapsBtnBarShadow");
    shadow->Stretch();
    r.MapsBtnBarShadow = AddImage(*shadow, kDark);
    RectTransform* fill = back->AddChild("MapsBtnBar");
    fill->Stretch(3);
    r.MapsBtnBar = AddImage(*fill, kBest);
    r.MapsButton = maps;
    maps->onClick.AddListener([&hub] { hub.ShowLevelList(); });
    maps->gameObject().SetActive(false);  // the maps feature shows it
  }
  {  // the list
    RectTransform* list = Group(top, "LevelList");
    AddImage(*list, Color{0.05f, 0.07f, 0.12f, 0.85f});
    AddText(*Pin(*list, "Title", {0.5f, 1}, {0, -60}, {900, 130}), "MAPS", 110, kLight, TextAnchor::MiddleCenter);
    // Slots are placed from this rectangle's top edge. Seven of them take 6 * 194 + 180 = 1344 of
    // its 1500 units.
    RectTransform* content = Pin(*list, "LevelListContent", {0.5f, 1}, {0, -220}, {960, 1500});
    content->pivot = {0.5f, 1};
    r.LevelList = &list->gameObject();
    r.LevelListContent = content;
    // Stored as a function, since the number of maps is not known here; its second argument is the
    // slot's place in the list, counted from 0.
    r.LevelSlot = MakeSlot;
    r.LevelListClose = MakeButton(*list, "LevelListClose", {0.5f, 0}, {0, 40}, {420, 130}, kBarBack, "BACK");
    r.LevelListClose->onClick.AddListener([&hub] { hub.HideLevelList(); });
    list->gameObject().SetActive(false);
  }
  {  // the map-unlock pop-up
    RectTransform* panel = Group(top, "MapUnlockPanel");
    AddImage(*panel, Color{0, 0, 0, 0.6f});
    RectTransform* popup = Pin(*panel, "MapUnlockPopUp", {0.5f, 0.5f}, {0, 0}, {860, 900});
    AddImage(*popup, kSlotBack);
    AddText(*Pin(*popup, "Title", {0.5f, 1}, {0, -40}, {800, 110}), "NEW MAP", 96, kTitle, TextAnchor::MiddleCenter);
    // The picture and the name below are blank until the hub's references are used to fill them
    // for the map just unlocked.
    r.MapUnlockLogo = AddImage(*Pin(*popup, "MapUnlockLogo", {0.5f, 0.5f}, {0, 40}, {480, 480}), kLight);
    r.MapUnlockName = AddText(*Pin(*popup, "MapUnlockName", {0.5f, 0}, {0, 200}, {800, 80}), "", 64, kTitle,
                              TextAnchor::MiddleCenter);
    r.MapUnlockButton = MakeButton(*popup, "MapUnlockButton", {0.5f, 0}, {0, 40}, {400, 140}, kPlay, "PLAY");
    r.MapUnlockButton->onClick.AddListener([&hub] { hub.HideMapUnlock(); });
    r.MapUnlockPopUp = popup;
    r.MapUnlockPanel = &panel->gameObject();
    panel->gameObject().SetActive(false);
  }
  {  // a newly won environment
    RectTransform* panel = Group(top, "UnlockMapAlert");
    AddImage(*panel, Color{0, 0, 0, 0.6f});
    RectTransform* popup = Pin(*panel, "UnlockMapAlertPopUp", {0.5f, 0.5f}, {0, 0}, {860, 860});
    AddImage(*popup, kSlotBack);
    auto* alert = top.gameObject().AddComponent<UnlockMapAlert>();  // awake while its panel is hidden
    alert->panel = &panel->gameObject();
    alert->txtMapName = AddText(*Pin(*popup, "txtMapName", {0.5f, 1}, {0, -50}, {800, 110}), "", 84, kTitle,
                                TextAnchor::MiddleCenter);
    alert->imgMap = AddImage(*Pin(*popup, "imgMap", {0.5f, 0.5f}, {0, 20}, {420, 420}), kLight);
    // Unlike the buttons above, this one gets no listener here; it is only handed to the alert.
    alert->btnOk = MakeButton(*popup, "btnOk", {0.5f, 0}, {0, 50}, {400, 140}, kPlay, "OK");
    r.unlockMapAlert = alert;
    panel->gameObject().SetActive(false);
  }
  {  // the mini-map, bottom right of the match (the share and kills hold the top), its countdown above
    // Square, to match MapIcon::Fill, which maps a square of the arena onto the image. It reaches
    // from y 160 to 460, and the countdown starts 10 above it at 470.
    RectTransform* mini = Pin(game, "MiniMap", {1, 0}, {-30, 160}, {300, 300});
    AddImage(*mini, Color{0.05f, 0.07f, 0.12f, 0.45f});
    r.miniMapImage = AddImage(*Group(*mini, "MiniMapImage"), kLight);
    // A child of the match screen and not of the mini-map, so hiding the mini-map does not hide
    // the countdown. Its text starts empty.
    RectTransform* countdown = Pin(game, "MiniMapCountdown", {1, 0}, {-30, 470}, {300, 60});
    auto* timer = countdown->gameObject().AddComponent<TimeCountDownController>();
    timer->txtTime = AddText(*Group(*countdown, "MiniMapCountdownText"), "", 44, kTitle, TextAnchor::MiddleRight);
    r.timeRemainMiniMap = timer;
    r.miniMapObject = &mini->gameObject();
    // The view and the hub's references share one image widget, so what either puts there shows in
    // the same place.
    mini->gameObject().AddComponent<MiniMapView>()->image = r.miniMapImage;
    mini->gameObject().SetActive(false);
  }
}
