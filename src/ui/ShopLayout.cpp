/*
 * Builds the widget trees of the home screen's skin corner and of the shop, and hands the pieces
 * to the components that run them. BuildHome attaches the preview and makes the shop tile a
 * button; BuildShop creates the panel, the tabs, the list and the confirm dialog, and leaves the
 * panel hidden until showShop. Both register their component in the hub's references, which is how
 * the tile finds the shop. List items are not built up front: the shop calls MakeItem through
 * itemTemplate whenever a tab opens.
 */
#include "ui/ShopLayout.h"

#include <string>

#include "game/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIImage.h"
#include "ui/HomeSkinPreview.h"
#include "ui/ItemShopBase.h"
#include "ui/LayoutKit.h"
#include "ui/ShopConfirmAlert.h"
#include "ui/ShopController.h"
#include "ui/UIManager.h"

using namespace LayoutKit;

namespace {
const Color kShopBack{0.09f, 0.11f, 0.19f, 1};
const Color kCellBack{0.16f, 0.19f, 0.30f, 1};
const Color kSelected{1.0f, 0.78f, 0.2f, 1};
// Partly transparent, so what lies under a lock mark still shows through.
const Color kLock{0.05f, 0.05f, 0.08f, 0.6f};
const Color kUsed{0.18f, 0.75f, 0.35f, 1};
const Color kBadge{0.95f, 0.2f, 0.2f, 1};
const Color kTab{0.22f, 0.26f, 0.40f, 1};
// Speed badges by level (5-9, 10-14, 15-19, 20 and more).
const std::vector<Color> kBonusColors = {{0.30f, 0.75f, 0.95f, 1}, {0.35f, 0.85f, 0.40f, 1}, {1.0f, 0.62f, 0.15f, 1},
                                         {0.92f, 0.22f, 0.30f, 1}};

// A picture takes no presses, so a finger on an item's icon reaches the toggle beneath it.
UIImage* Picture(RectTransform& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  RectTransform* rt = Pin(parent, std::move(name), anchor, position, size);
  UIImage* image = rt->gameObject().AddComponent<UIImage>();
  image->raycastTarget = false;
  return image;
}

// A small coloured plate that starts hidden; its owner switches it on when the state applies. An
// empty label adds no text object, and fontSize is then unused.
GameObject* Mark(RectTransform& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                 const std::string& label, float fontSize) {
  RectTransform* rt = Pin(parent, std::move(name), anchor, position, size);
  AddImage(*rt, color);
  if (!label.empty()) AddText(*Group(*rt, "Label"), label, fontSize, kLight, TextAnchor::MiddleCenter);
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

// One item of the list, placed in the grid by its index.
ItemShopBase* MakeItem(RectTransform& content, ItemShopType kind, int index) {
  // The index fills a row from left to right and then moves down. Index 0 lands at (15, -15), and
  // index kColumns starts the second row at x 15, one kCell lower.
  const float x = 15 + float(index % ShopLayout::kColumns) * ShopLayout::kCell;
  const float y = -15 - float(index / ShopLayout::kColumns) * ShopLayout::kCell;
  // The scrolled height is set to fit the rows up to this item, plus a margin of 30. Items must
  // therefore be made in rising index order: the last one leaves the final height, and a new tab
  // starting at index 0 shrinks it again.
  content.sizeDelta.y = 30 + float(index / ShopLayout::kColumns + 1) * ShopLayout::kCell;
  RectTransform* rt = Pin(content, "Item", {0, 1}, {x, y}, {ShopLayout::kCell - 20, ShopLayout::kCell - 20});
  auto* item = rt->gameObject().AddComponent<ItemShopBase>();
  UIImage* back = rt->gameObject().AddComponent<UIImage>();
  back->color = kCellBack;
  Toggle* toggle = rt->gameObject().AddComponent<Toggle>();
  toggle->targetGraphic = back;
  RectTransform* frame = Group(*rt, "Selected");
  // The toggle shows this frame while the item is selected. It covers the cell, hence the low
  // opacity of 0.35.
  toggle->graphic = AddImage(*frame, {kSelected.r, kSelected.g, kSelected.b, 0.35f});
  item->togSelectedItem = toggle;
  item->itemIcon = Picture(*rt, "Icon", {0.5f, 0.5f}, {0, 0}, {190, 190});
  // With the pivot in the middle, position (0, 0) puts the icon's centre on the cell's centre.
  item->itemIcon->rectTransform()->pivot = {0.5f, 0.5f};
  item->iconLocked = Mark(*rt, "Locked", {0, 1}, {8, -8}, {64, 64}, kLock, "L", 40);
  item->iconUsed = Mark(*rt, "Used", {1, 0}, {-8, 8}, {64, 64}, kUsed, "OK", 30);
  // Other kinds have no speed bonus, so their imgSpeedIcon and txtSpeed are not filled in here.
  if (kind == ItemShopType::Car) {
    RectTransform* badge = Pin(*rt, "Speed", {1, 1}, {-8, -8}, {110, 50});
    item->imgSpeedIcon = AddImage(*badge, kBonusColors.front());
    item->txtSpeed = AddText(*Group(*badge, "Label"), "", 32, kLight, TextAnchor::MiddleCenter);
    badge->gameObject().SetActive(false);
  }
  return item;
}

// Builds one tab and joins it to the shared group, which keeps one tab on at a time. The tabs are
// 250 wide and BuildShop places them 260 apart, which leaves gaps of 10.
Toggle* Tab(RectTransform& parent, std::string name, float x, const std::string& label, ToggleGroup& tabs) {
  RectTransform* rt = Pin(parent, std::move(name), {0.5f, 1}, {x, -1190}, {250, 100});
  UIImage* back = rt->gameObject().AddComponent<UIImage>();
  back->color = kTab;
  Toggle* tab = rt->gameObject().AddComponent<Toggle>();
  tab->targetGraphic = back;
  tab->graphic = AddImage(*Group(*rt, "On"), kSelected);
  AddText(*Group(*rt, "Label"), label, 44, kLight, TextAnchor::MiddleCenter);
  tab->SetGroup(&tabs);
  return tab;
}

// Builds the purchase dialog over a dark backdrop. The labels are empty and the buttons have no
// listeners yet, because showAlertConfirn fills and wires them each time it opens.
ShopConfirmAlert* BuildConfirm(RectTransform& shop) {
  RectTransform* root = Group(shop, "ShopConfirm");
  root->gameObject().AddComponent<UIImage>()->color = {0, 0, 0, 0.6f};
  auto* confirm = root->gameObject().AddComponent<ShopConfirmAlert>();
  RectTransform* box = Pin(*root, "ConfirmDialog", {0.5f, 0.5f}, {0, 0}, {900, 620});
  box->pivot = {0.5f, 0.5f};
  box->gameObject().AddComponent<UIImage>()->color = {0.1f, 0.13f, 0.22f, 0.97f};
  confirm->txtTitle = AddText(*Pin(*box, "ConfirmTitle", {0.5f, 1}, {0, -60}, {820, 200}), "", 64, kLight,
                              TextAnchor::MiddleCenter);
  confirm->txtPrice = AddText(*Pin(*box, "ConfirmPrice", {0.5f, 1}, {0, -290}, {600, 110}), "", 90, kBest,
                              TextAnchor::MiddleCenter);
  confirm->btnBuy = MakeButton(*box, "ConfirmBuy", {0.5f, 0}, {200, 50}, {340, 140}, kPlay, "BUY");
  confirm->btnClose = MakeButton(*box, "ConfirmClose", {0.5f, 0}, {-200, 50}, {340, 140}, kBarBack, "CLOSE");
  root->gameObject().SetActive(false);
  return confirm;
}
}  // namespace

namespace ShopLayout {
// Builds the skin preview and hooks up the shop tile. The tile is looked up by name, so it must
// exist before this runs; without it the preview still works but no shop button is added.
void BuildHome(RectTransform& home, UIManager& hub) {
  RectTransform* group = Pin(home, "SkinPreview", {0.5f, 0}, {0, 700}, {1000, 560});
  auto* preview = home.gameObject().AddComponent<HomeSkinPreview>();
  // The component sits on home and its widgets in this group, so hiding the group does not
  // deactivate the component.
  preview->SkinContainer = &group->gameObject();
  // Drawn in this order so the corner costs few draw calls: the flat button backs together,
  // the three pictures, then the arrow labels together (the UI batches what shares a texture).
  const auto arrow = [&](std::string name, Vec2 anchor, Vec2 at) {
    RectTransform* rt = Pin(*group, std::move(name), anchor, at, {120, 140});
    UIImage* back = rt->gameObject().AddComponent<UIImage>();
    back->color = kPanel;
    Button* b = rt->gameObject().AddComponent<Button>();
    b->targetGraphic = back;
    return b;
  };
  preview->btnPre = arrow("SkinPre", {0, 0.5f}, {40, 60});
  preview->btnNext = arrow("SkinNext", {1, 0.5f}, {-40, 60});
  preview->carPicture = Picture(*group, "SkinCar", {0.5f, 0.5f}, {0, 20}, {460, 460});
  preview->carPicture->rectTransform()->pivot = {0.5f, 0.5f};
  preview->imgZone = Picture(*group, "SkinZoneIcon", {0, 0}, {40, 10}, {130, 130});
  preview->imgTrail = Picture(*group, "SkinTrailIcon", {1, 0}, {-40, 10}, {130, 130});
  // The labels are siblings of the arrow buttons, not children, so anchor, position and size must
  // match those of the buttons above. Moving an arrow means changing both places.
  AddText(*Pin(*group, "SkinPreLabel", {0, 0.5f}, {40, 60}, {120, 140}), "<", 64, kLight, TextAnchor::MiddleCenter);
  AddText(*Pin(*group, "SkinNextLabel", {1, 0.5f}, {-40, 60}, {120, 140}), ">", 64, kLight, TextAnchor::MiddleCenter);
  hub.references.homeSkin = preview;
  // The shop opens from the home screen's shop tile.
  if (Canvas* canvas = home.canvas())
    if (GameObject* tile = canvas->Find("ShopTile")) {
      if (UIImage* back = tile->GetComponent<UIImage>()) back->raycastTarget = true;  // a finger reaches it
      Button* open = tile->AddComponent<Button>();
      // Nothing is captured: the hub and the shop are looked up at the moment of the press, so the
      // shop may be built after the home screen.
      open->onClick.AddListener([] {
        if (UIManager* h = UIManager::Instance; h && h->references.shop) h->references.shop->showShopDefault();
      });
      preview->SkinButton = tile;
    }
}

// Creates the shop and fills in every widget its controller uses, then hides it. The video hooks
// are left unset here, and the lucky button stays hidden as long as luckyVideoReady is missing.
void BuildShop(RectTransform& top, UIManager& hub) {
  RectTransform* root = Group(top, "Shop");
  root->gameObject().AddComponent<UIImage>()->color = kShopBack;  // takes every press
  auto* shop = root->gameObject().AddComponent<ShopController>();
  hub.references.shop = shop;

  shop->btnClose = MakeButton(*root, "ShopBack", {0, 1}, {30, -30}, {180, 110}, kPanel, "BACK");
  shop->btnClose->onClick.AddListener([shop] { shop->closeShop(); });
  shop->txtUserName = AddText(*Pin(*root, "ShopUserName", {0.5f, 1}, {0, -40}, {560, 90}), "", 56, kLight,
                              TextAnchor::MiddleCenter);
  shop->txtUserGold = AddText(*Pin(*root, "ShopGold", {1, 1}, {-30, -40}, {300, 90}), "0", 60, kBest,
                              TextAnchor::MiddleRight);

  // The large view of the selected item.
  shop->itemCarContainer = Picture(*root, "ShopCar", {0.5f, 1}, {0, -170}, {620, 620});
  shop->imgZoneTrail = Picture(*root, "ShopZoneTrail", {0.5f, 1}, {0, -250}, {440, 440});
  RectTransform* badge = Pin(*root, "ShopSpeedBadge", {1, 1}, {-60, -200}, {300, 80});
  shop->imgSpeedBonus = AddImage(*badge, kBonusColors.front());
  shop->txtSpeedBonus = AddText(*Group(*badge, "Label"), "", 40, kLight, TextAnchor::MiddleCenter);
  badge->gameObject().SetActive(false);
  // The order matters: getBonuscolor takes the first colour for level 1, so a new level belongs at
  // the end.
  shop->lstBonusAbbility = kBonusColors;
  // Shares its place with the in-use mark below. They do not collide, because one is shown for
  // items not owned and the other for owned ones.
  shop->lockedItem = Mark(*root, "ShopLocked", {0, 1}, {60, -200}, {200, 80}, kLock, "LOCKED", 40);
  shop->tickUsed = Mark(*root, "ShopInUse", {0, 1}, {60, -200}, {200, 80}, kUsed, "IN USE", 40);

  RectTransform* price = Pin(*root, "ShopPricePanel", {0.5f, 1}, {0, -830}, {500, 100});
  AddImage(*price, kPanel);
  shop->txtItemPrice = AddText(*Group(*price, "ShopPrice"), "0", 64, kBest, TextAnchor::MiddleCenter);
  shop->pricePanel = &price->gameObject();
  price->gameObject().SetActive(false);
  // Takes the same place as the price panel: onSelect shows the price for an item on sale and
  // fills this text for one that is earned.
  shop->txtRecevivePlace = AddText(*Pin(*root, "ShopReceivePlace", {0.5f, 1}, {0, -830}, {900, 100}), "", 48, kLight,
                                   TextAnchor::MiddleCenter);
  // Buy and Use lie on top of each other, and the controller shows one at a time. A change to one
  // position should be made to both.
  shop->btnBuy = MakeButton(*root, "ShopBuy", {0.5f, 1}, {0, -960}, {420, 140}, kPlay, "BUY");
  shop->btnUse = MakeButton(*root, "ShopUse", {0.5f, 1}, {0, -960}, {420, 140}, kBest, "USE");
  // Gets no listener here, unlike Buy and Use; onSelect attaches it when the offer applies.
  shop->btnLucky = MakeButton(*root, "ShopLucky", {1, 1}, {-40, -960}, {220, 140}, kBadge, "FREE?");
  shop->btnBuy->onClick.AddListener([shop] { shop->onBuyItem(); });
  shop->btnUse->onClick.AddListener([shop] { shop->onUseItem(); });
  // Hidden until an item is selected and onSelect knows which of them fit it.
  for (Button* b : {shop->btnBuy.get(), shop->btnUse.get(), shop->btnLucky.get()}) b->gameObject().SetActive(false);

  auto* tabs = root->gameObject().AddComponent<ToggleGroup>();
  shop->togCar = Tab(*root, "TabCar", -390, "CARS", *tabs);
  shop->togZone = Tab(*root, "TabZone", -130, "ZONES", *tabs);
  shop->togTrail = Tab(*root, "TabTrail", 130, "TRAILS", *tabs);
  shop->togEmoji = Tab(*root, "TabEmoji", 390, "EMOJI", *tabs);
  RectTransform& emojiTab = *shop->togEmoji->gameObject().GetComponent<RectTransform>();
  shop->emojiNotif = Mark(emojiTab, "EmojiNotif", {1, 1}, {10, 10}, {40, 40}, kBadge, "", 0);

  // The list: a clipped, scrolling grid under the tabs.
  RectTransform* viewport = Pin(*root, "ShopList", {0.5f, 1}, {0, -1270}, {1020, 630});
  viewport->gameObject().AddComponent<RectMask>();
  viewport->gameObject().AddComponent<UIImage>()->color = {0, 0, 0, 0.2f};
  // Starts as large as the viewport; MakeItem then sets the height as the list grows.
  RectTransform* content = Pin(*viewport, "ShopItems", {0, 1}, {0, 0}, {1020, 630});
  auto* scroll = viewport->gameObject().AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = viewport;
  shop->itemContainer = content;
  // The items have a group apart from the tabs' group, so choosing an item does not switch off the
  // open tab.
  shop->group = content->gameObject().AddComponent<ToggleGroup>();
  shop->itemTemplate = [](RectTransform& parent, ItemShopType kind, int index) { return MakeItem(parent, kind, index); };

  // Built after the other widgets, so that as the last child it is drawn over them.
  shop->shopConfirm = BuildConfirm(*root);
  root->gameObject().SetActive(false);
}
}  // namespace ShopLayout
