/*
 * Shows one map's progress from MapsManager and starts that map when it is pressed. SetData puts
 * the drawn icon in and goes on to UpdateData, which can be called alone when the progress
 * changes. Level and Index must be set before either; without a Level or a manager, UpdateData
 * changes nothing.
 */
#include "ui/LevelListSlot.h"

#include <cstdio>
#include <filesystem>

#include "game/GameManager.h"
#include "game/MapsManager.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/AppData.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/UIManager.h"

namespace {
void Show(const Ref<UIImage>& w, bool on) {
  if (w) w->gameObject().SetActive(on);
}
void Show(const Ref<Text>& w, bool on) {
  if (w) w->gameObject().SetActive(on);
}
}  // namespace

void LevelListSlot::SetData() {
  if (Icon) Icon->texture = iconTexture;
  UpdateData();
}

void LevelListSlot::UpdateData() {
  MapsManager* maps = MapsManager::Instance;
  if (!Level || !maps) return;
  const float b = maps->GetBestForLevel(Index);
  // Hidden first, so a photograph shows only if this call loads one; a locked map never gets that
  // far.
  Show(IconBest, false);
  if (Level->m_Unlocked) {
    if (Icon) Icon->color.a = 1;
    if (button) button->interactable = true;
    if (BestBarContainer) BestBarContainer->SetActive(true);
    Show(BestText, true);
    Show(TextUnlock, false);
    Show(TextUnlockUnknow, false);
    if (b > 0) {
      const std::string path = AppData::Folder() + "/" + ScreenshotFileName(Level->m_Order);
      // With an error code, exists does not throw; a failed check counts as no photograph.
      std::error_code ignored;
      if (std::filesystem::exists(path, ignored)) {
        // Unreadable: Load logs it and the drawn icon stays.
        if (std::shared_ptr<Texture> photo = Texture::Load(path); photo && IconBest) {
          IconBest->texture = photo;
          Show(IconBest, true);
        }
      }
      const Color shadow = maps->GetBestColorShadowForLevel(Index);
      if (BestText) BestText->color = shadow;
      if (BestBarFill) BestBarFill->color = maps->GetBestColorForLevel(Index);
      if (BestBarShadow) BestBarShadow->color = shadow;
    }
    Show(Crowns, b >= 100);
    if (Limit) {
      const bool here = Index == maps->LastUnlockLevel();
      Limit->gameObject().SetActive(here);
      // Measured from the bar's centre: an unlock value of 49 gives 0.5 * 307 - 153.5 = 0, the
      // middle of the bar.
      if (here) Limit->anchoredPosition.x = (Level->m_UnlockValue + 1) / 100.0f * kBarWidth - kBarWidth / 2;
    }
  } else {
    Show(Crowns, false);
    if (Icon) Icon->color.a = 0.6f;
    if (button) button->interactable = false;
    if (BestBarContainer) BestBarContainer->SetActive(false);
    Show(BestText, false);
    if (Limit) Limit->gameObject().SetActive(false);
    // Only the map right after the last unlocked one tells its condition. If that last one has
    // index 2, index 3 shows the text and index 4 the unknown mark.
    const bool unknown = Index > maps->LastUnlockLevel() + 1;
    Show(TextUnlockUnknow, unknown);
    Show(TextUnlock, !unknown);
    char value[32];
    std::snprintf(value, sizeof value, "%g", double(Level->m_UnlockValue));
    if (TextUnlock) TextUnlock->text = std::string("Cover ") + value + "% of the precedent map to unlock";
  }
  char best[32];
  std::snprintf(best, sizeof best, "%.2f%%", double(b));
  if (BestText) BestText->text = best;
  // The share is a percentage and the fill a fraction: 37.5 fills 0.375 of the bar.
  if (BestBarFill) BestBarFill->fillAmount = b / 100.0f;
  if (BestBarShadow) BestBarShadow->fillAmount = b / 100.0f;
}

void LevelListSlot::SelectLevel() {
  MapsManager* maps = MapsManager::Instance;
  if (!maps) return;
  // PlayInMap takes no map, so the choice is stored before it is called.
  maps->SetCurrentLevel(Index);
  if (UIManager* hub = UIManager::Instance) {
    hub->HideLevelList();
    hub->SetSelectedLevelIcon(iconTexture);
  }
  if (GameManager* game = GameManager::api()) game->PlayInMap();
}
