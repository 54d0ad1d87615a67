// ShopConfirmAlert: the shop's "Do you wanna buy" dialog. Buy checks the balance: enough
// coins complete the purchase through the shop, too few show the not-enough-gold alert and
// the dialog goes when it is answered.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class Text;

class ShopConfirmAlert : public Component {
public:
  Ref<Button> btnBuy, btnClose;
  Ref<Text> txtTitle, txtPrice;
  int priceRequire = 0;
  std::string itemId;
  int curItemPrice = 0, curItemType = -1;

  static std::string Title(const std::string& id) { return "Do you wanna buy <color=#FFE100FF>" + id + "</color>"; }
  static std::string NotEnough(const std::string& id) {
    return "You not enough gold to buy <color=#FFE100FF>" + id + "</color>";
  }

  void showAlertConfirn(int itemType, const std::string& id, int price);
  void btnBuyClick();
  void closeAlert();
  bool IsShowing() const;
};
