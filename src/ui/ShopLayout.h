// ShopLayout: the skin shop's panel and the home screen's skins corner, on the hub's canvas.
// Names are what tests find and press:
//   Home:  "SkinPreview" ("SkinCar", "SkinPre", "SkinNext", "SkinZoneIcon", "SkinTrailIcon"),
//          "ShopTile" opens the shop
//   Top:   "Shop" ("ShopBack", "ShopUserName", "ShopGold", "ShopCar", "ShopZoneTrail",
//          "ShopSpeedBadge", "ShopLocked", "ShopInUse", "ShopPricePanel" with "ShopPrice",
//          "ShopReceivePlace", "ShopBuy", "ShopUse", "ShopLucky", tabs "TabCar", "TabZone",
//          "TabTrail", "TabEmoji" (with "EmojiNotif"), the list "ShopItems" of items "Item_" + id,
//          each with "Icon", "Locked", "Used", "Speed"), "ShopConfirm" ("ConfirmTitle",
//          "ConfirmPrice", "ConfirmBuy", "ConfirmClose")
#pragma once

class RectTransform;
class UIManager;

namespace ShopLayout {
constexpr int kColumns = 4;
constexpr float kCell = 250;  // canvas units an item takes, with its gap

void BuildHome(RectTransform& home, UIManager& hub);
void BuildShop(RectTransform& top, UIManager& hub);  // under the alert: it opens over the shop
}  // namespace ShopLayout
