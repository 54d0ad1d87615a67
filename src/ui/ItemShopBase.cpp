/*
 * Fills one entry of the shop list and switches its marks. initItem has to come first: it leaves
 * the entry unselected, not in use and without a badge, and the other methods then change only
 * what differs. Widget references are tested before use, so an entry may lack some of them.
 */
#include "ui/ItemShopBase.h"

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIImage.h"

void ItemShopBase::initItem(int type, int price, const std::string& id, std::shared_ptr<Texture> icon,
                            ToggleGroup* group, bool owned) {
  itemType = type;
  itemPrice = price;
  itemID = id;
  gameObject().name = "Item_" + id;
  if (itemIcon) itemIcon->texture = std::move(icon);
  if (Toggle* t = togSelectedItem.get()) {
    // Cleared silently so that a listener left by an earlier initItem does not report a selection.
    // Those listeners are removed below, so a reused entry reports a press once.
    t->SetIsOnWithoutNotify(false);
    t->SetGroup(group);
    t->onValueChanged.RemoveAllListeners();
    t->onValueChanged.AddListener([this](bool on) {
      if (on && onSelected) onSelected(itemID);
    });
  }
  if (iconLocked) iconLocked->SetActive(!owned);
  if (iconUsed) iconUsed->SetActive(false);
  if (imgSpeedIcon) imgSpeedIcon->gameObject().SetActive(false);
  gameObject().SetActive(true);
}

void ItemShopBase::setSpeedBadge(int speedBonus, const Color* badge) {
  if (!imgSpeedIcon) return;
  // The colour is dereferenced only past this test. A negative bonus hides the badge as well.
  const bool shown = speedBonus > 0 && badge;
  imgSpeedIcon->gameObject().SetActive(shown);
  if (!shown) return;
  imgSpeedIcon->color = *badge;
  if (txtSpeed) txtSpeed->text = "+" + std::to_string(speedBonus) + "%";
}

void ItemShopBase::setUnlockedState() {
  if (iconLocked) iconLocked->SetActive(false);
}

void ItemShopBase::setUsedState(bool used) {
  if (iconUsed) iconUsed->SetActive(used);
}

void ItemShopBase::setUsingState() {
  if (togSelectedItem) togSelectedItem->SetIsOn(true);
  setUsedState(true);
}
