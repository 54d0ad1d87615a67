/*
 * Couples the visibility of the RV panel to its timer: the timer starts once the panel is active
 * and stops before it is hidden. Without a panel, both calls do nothing and the query answers
 * false.
 */
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/RVPanel.h"
#include "ui/UIManager.h"

void UIManager::ShowRVPanel(bool isKillByMySelf) {
  RVPanel* rv = references.rvPanel.get();
  if (!rv || !rv->panel) return;
  rv->panel->SetActive(true);
  rv->StartTimer(isKillByMySelf);
}

void UIManager::HideRvPanel() {
  RVPanel* rv = references.rvPanel.get();
  if (!rv || !rv->panel) return;
  rv->StopTimer();
  rv->panel->SetActive(false);
}

bool UIManager::IsRVPanelShown() const {
  const RVPanel* rv = references.rvPanel.get();
  return rv && rv->panel && rv->panel->activeSelf();
}
