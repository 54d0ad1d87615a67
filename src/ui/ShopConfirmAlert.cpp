/*
 * Asks the player to confirm one shop purchase. showAlertConfirn stores the item, fills the labels
 * and wires both buttons afresh; closeAlert unwires them and hides the dialog. The dialog takes no
 * coins itself.
 */
#include "ui/ShopConfirmAlert.h"

#include "game/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/AlertController.h"
#include "ui/ShopController.h"

void ShopConfirmAlert::showAlertConfirn(int itemType, const std::string& id, int price) {
  itemId = id;
  curItemType = itemType;
  curItemPrice = priceRequire = price;
  if (txtTitle) txtTitle->text = Title(id);
  if (txtPrice) txtPrice->text = std::to_string(price);
  if (btnBuy) {
    btnBuy->onClick.RemoveAllListeners();
    btnBuy->onClick.AddListener([this] { btnBuyClick(); });
  }
  if (btnClose) {
    btnClose->onClick.RemoveAllListeners();
    btnClose->onClick.AddListener([this] { closeAlert(); });
  }
  gameObject().SetActive(true);
}

void ShopConfirmAlert::btnBuyClick() {
  GameManager* game = GameManager::api();
  // A balance equal to the price is enough. The shop then pays with its own selected item and
  // price, not with the copies held here, so the selection must not change while the dialog is
  // open.
  if (game && game->Coins() >= priceRequire) {
    if (ShopController* shop = ShopController::api) shop->onBuyedItem(false);
    closeAlert();
    return;
  }
  if (game) game->playSoundClick();
  // The dialog stays up behind the alert until that is answered; with no alert to answer, it
  // closes directly.
  if (AlertController* alert = AlertController::api())
    alert->showAlert(NotEnough(itemId), [this] { closeAlert(); });
  else
    closeAlert();
}

void ShopConfirmAlert::closeAlert() {
  if (GameManager* game = GameManager::api()) game->playSoundClick();
  if (btnBuy) btnBuy->onClick.RemoveAllListeners();
  if (btnClose) btnClose->onClick.RemoveAllListeners();
  gameObject().SetActive(false);
}

bool ShopConfirmAlert::IsShowing() const { return gameObject().activeSelf(); }
