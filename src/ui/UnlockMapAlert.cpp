/*
 * Shows a one-button alert and hands control back to the caller when it closes. The callback waits
 * in the component between the two calls.
 */
#include "ui/UnlockMapAlert.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

void UnlockMapAlert::OnDestroy() {
  if (_api == this) _api = nullptr;
}

void UnlockMapAlert::show(int environment, const std::string& name, std::function<void()> callback) {
  actionCallBack = std::move(callback);
  if (txtMapName) txtMapName->text = name + " Unlocked";
  // Environment 2 takes sprite index 1; a number outside the list keeps the picture already there.
  if (imgMap && environment >= 1 && size_t(environment) <= lstMapSprite.size())
    imgMap->texture = lstMapSprite[size_t(environment - 1)];
  if (btnOk) {
    btnOk->onClick.RemoveAllListeners();
    btnOk->onClick.AddListener([this] { closeUnlockMapAlert(); });
  }
  if (panel) panel->SetActive(true);
}

void UnlockMapAlert::closeUnlockMapAlert() {
  // The field is emptied before the callback runs, so a callback that calls show() again keeps its
  // new one.
  std::function<void()> callback = std::move(actionCallBack);
  actionCallBack = {};
  if (btnOk) btnOk->onClick.RemoveAllListeners();
  if (panel) panel->SetActive(false);
  if (callback) callback();
}
