/*
 * Copies the kill-streak countdown's state into the HUD widgets and keeps none of its own. With no
 * countdown, or one that is not shown, it hides the container and leaves the widgets' last
 * contents alone.
 */
#include "ui/KillComboView.h"

#include "match/KillComboController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

void KillComboView::LateUpdate() {
  const KillComboController* countdown = KillComboController::Instance;
  const bool shown = countdown && countdown->shown;
  if (GameObject* box = lableContainer.get(); box && box->activeSelf() != shown) box->SetActive(shown);
  if (!shown) return;
  if (imgFillter) imgFillter->fillAmount = countdown->fillAmount;
  if (txtKillText) txtKillText->text = countdown->txtKillText;
  if (Text* godLike = txtComboGodLike.get()) {
    godLike->text = countdown->txtComboGodLike;
    // An empty label switches the text off, so short streaks show no extra line.
    godLike->SetEnabled(!countdown->txtComboGodLike.empty());
  }
  if (UIImage* icon = imgComboIcon.get()) {
    icon->texture = countdown->comboIcon;
    icon->SetEnabled(countdown->comboIcon != nullptr);
  }
}
