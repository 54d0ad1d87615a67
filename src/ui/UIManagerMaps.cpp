// The hub's map list, map-unlock pop-up and mini-map.
#include <algorithm>

#include "game/GameManager.h"
#include "game/MapsManager.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/LevelListSlot.h"
#include "ui/MapIcon.h"
#include "ui/MiniMapView.h"
#include "ui/TimeCountDownController.h"
#include "ui/UIManager.h"

namespace {
constexpr int kIconPixels = 128;
constexpr Color kIconGround{0.93f, 0.93f, 0.90f, 1};
constexpr Color kIconRim{0.35f, 0.38f, 0.45f, 1};
constexpr float kPopUpTravel = 450;  // canvas units the pop-up comes from and leaves to
}  // namespace

// The first map doesn't count as progress: with 5 slots, 1 unlocked gives 0, 3 give 2/4 = 0.5 and
// 5 give 1. The slot count comes from levelListSlots, so the list has to be built before this is
// called.
float UIManager::FillOfMapsBar(int unlocked) const {
  // One map: the bar is full, nothing left to unlock (and no division by zero).
  const int slots = int(levelListSlots.size());
  if (slots <= 1) return 1;
  return float(unlocked - 1) / float(slots - 1);
}

// Rebuilds every slot from the manager's list, then sets both bars on the maps button. The bars
// come after the loop because their fill depends on the new slot count.
void UIManager::PopulateLevelList() {
  MapsManager* maps = MapsManager::Instance;
  if (!maps || !mapRefs.LevelListContent || !mapRefs.LevelSlot) return;
  for (Ref<LevelListSlot>& s : levelListSlots)
    if (s) scene().Destroy(&s->gameObject());
  levelListSlots.clear();
  const int unlocked = maps->RefreshUnlocks();
  const std::vector<MapDatas>& list = maps->GetLevelList();
  for (size_t k = 0; k < list.size(); ++k) {
    LevelListSlot* slot = mapRefs.LevelSlot(*mapRefs.LevelListContent, int(k));
    // The slot keeps a pointer into the manager's list, not a copy, so that list must not be moved
    // or resized while slots built from it are in use.
    slot->Level = &list[k];
    slot->Index = int(k);
    // The icon is drawn once per rebuild and then shared: the maps button and the unlock pop-up
    // show this same texture.
    slot->iconTexture = std::make_shared<Texture>(MapIcon::Render(list[k].Outline2D(), kIconPixels, kIconGround, kIconRim));
    if (Transform* name = slot->transform().Find("Name"))
      if (Text* t = name->gameObject().GetComponent<Text>()) t->text = list[k].name;
    slot->SetData();
    levelListSlots.push_back(slot);
  }
  const float fill = FillOfMapsBar(unlocked);
  if (mapRefs.MapsBtnBar) mapRefs.MapsBtnBar->fillAmount = fill;
  if (mapRefs.MapsBtnBarShadow) mapRefs.MapsBtnBarShadow->fillAmount = fill;
  // Only a button without an icon gets the first map's, so a rebuild doesn't replace the icon of a
  // map chosen earlier.
  if (mapRefs.MapIcon && !mapRefs.MapIcon->texture && !levelListSlots.empty())
    SetSelectedLevelIcon(levelListSlots.front()->iconTexture);
}

void UIManager::ShowLevelList() {
  MapsManager* maps = MapsManager::Instance;
  if (!maps) return;
  // Slots are rebuilt only when their number differs from the list's; otherwise the existing ones
  // are refreshed below. A map swapped for another at the same count would not trigger a rebuild.
  if (levelListSlots.size() != maps->GetLevelList().size()) PopulateLevelList();
  const int unlocked = maps->RefreshUnlocks();
  for (Ref<LevelListSlot>& s : levelListSlots)
    if (s) s->UpdateData();
  const float fill = FillOfMapsBar(unlocked);
  if (mapRefs.MapsBtnBar) mapRefs.MapsBtnBar->fillAmount = fill;
  if (mapRefs.MapsBtnBarShadow) mapRefs.MapsBtnBarShadow->fillAmount = fill;
  if (mapRefs.LevelList) mapRefs.LevelList->SetActive(true);
}

void UIManager::HideLevelList() {
  if (mapRefs.LevelList) mapRefs.LevelList->SetActive(false);
}

void UIManager::SetSelectedLevelIcon(std::shared_ptr<Texture> icon) {
  if (mapRefs.MapIcon) mapRefs.MapIcon->texture = std::move(icon);
}

// level is a zero-based index into the manager's list; one out of range returns before the panel
// or NextLevel is touched.
void UIManager::ShowMapUnlock(int level) {
  MapsManager* maps = MapsManager::Instance;
  if (!maps || level < 0 || level >= int(maps->GetLevelList().size())) return;
  if (levelListSlots.size() != maps->GetLevelList().size()) PopulateLevelList();
  if (mapRefs.MapUnlockPanel) mapRefs.MapUnlockPanel->SetActive(true);
  if (mapRefs.MapUnlockPopUp) mapRefs.MapUnlockPopUp->anchoredPosition.y = 0;
  if (mapRefs.MapUnlockLogo && size_t(level) < levelListSlots.size())
    mapRefs.MapUnlockLogo->texture = levelListSlots[size_t(level)]->iconTexture;
  if (mapRefs.MapUnlockName) mapRefs.MapUnlockName->text = maps->GetLevelList()[size_t(level)].name;
  if (mapRefs.MapUnlockButton) mapRefs.MapUnlockButton->interactable = true;
  // Marks the unlock as announced: ReturnHome opens the pop-up only while NextLevel is 0 or more,
  // so without this it would come up again after the next match.
  maps->NextLevel = -1;
}

void UIManager::HideMapUnlock() {
  // The button stays off until ShowMapUnlock turns it on again for the next pop-up.
  if (mapRefs.MapUnlockButton) mapRefs.MapUnlockButton->interactable = false;
  if (mapRefs.MapUnlockPopUp) mapRefs.MapUnlockPopUp->anchoredPosition.y = kPopUpTravel;
  if (mapRefs.MapUnlockPanel) mapRefs.MapUnlockPanel->SetActive(false);
  if (MapsManager* maps = MapsManager::Instance) {
    maps->SelectNextLevel();
    // Read after SelectNextLevel, so the button gets the icon of the map selected now. A negative
    // index, or one without a slot, leaves the icon as it was.
    if (const int k = maps->CurrentLevelIndex(); k >= 0 && size_t(k) < levelListSlots.size())
      SetSelectedLevelIcon(levelListSlots[size_t(k)]->iconTexture);
  }
  ShowLevelList();
}

void UIManager::ReturnHome() {
  // Drops a call to this method still scheduled by name, so the steps below don't run a second
  // time.
  CancelInvoke("ReturnHome");
  // The maps button shows the chosen map's icon from the first home screen on.
  if (MapsManager* maps = MapsManager::Instance; maps && levelListSlots.size() != maps->GetLevelList().size())
    PopulateLevelList();
  GameManager* game = GameManager::api();
  if (game && game->IsMapsGame()) ShowLevelList();
  // Comes after the list so that both can be open together; closing the pop-up refreshes the list
  // through HideMapUnlock.
  if (MapsManager* maps = MapsManager::Instance; maps && maps->NextLevel >= 0) ShowMapUnlock(maps->NextLevel);
}

// Starts the countdown from the time the GameManager has kept. With no manager or no time left, t
// is 0 and the map is hidden instead.
void UIManager::refreshMiniMap() {
  GameManager* game = GameManager::api();
  const int t = game ? game->timeRemainMiniMap() : 0;
  if (t <= 0) {
    disableMiniMap();
    return;
  }
  if (mapRefs.miniMapObject) mapRefs.miniMapObject->SetActive(true);
  // Running out goes through disableMiniMap, which also stores 0, so the next refresh keeps the
  // map hidden.
  if (mapRefs.timeRemainMiniMap) mapRefs.timeRemainMiniMap->initTimeCountDown(t, t, 0, [this] { disableMiniMap(); });
}

// Gives up whatever time is left as well as hiding the map. To keep the rest for a later match,
// store it and stop the countdown without coming here, as SetGameOverScore does.
void UIManager::disableMiniMap() {
  if (mapRefs.miniMapObject) mapRefs.miniMapObject->SetActive(false);
  if (mapRefs.timeRemainMiniMap) mapRefs.timeRemainMiniMap->showComplete();
  if (GameManager* game = GameManager::api()) game->setTimeRemainMiniMap(0);
}
