// ItemShopBase: one skin in the shop's list: a toggle in the tab's group, the skin's icon, a
// lock mark while it is not owned, an in-use mark while it is worn, and for cars the speed
// badge. Turning its toggle on asks the shop to show the item (onSelected with its id).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class GameObject;
class Text;
class Texture;
class Toggle;
class ToggleGroup;
class UIImage;

class ItemShopBase : public Component {
public:
  Ref<Toggle> togSelectedItem;
  Ref<UIImage> itemIcon;
  Ref<GameObject> iconUsed, iconLocked;
  Ref<UIImage> imgSpeedIcon;  // cars: the speed badge
  Ref<Text> txtSpeed;         // cars: "+10%" on the badge
  int itemType = -1;
  std::string itemID;
  int itemPrice = 0;
  std::function<void(const std::string& id)> onSelected;

  void initItem(int type, int price, const std::string& id, std::shared_ptr<Texture> icon, ToggleGroup* group,
                bool owned);
  void setSpeedBadge(int speedBonus, const struct Color* badge);  // none (or bonus 0): no badge
  void setUnlockedState();
  void setUsedState(bool used);
  void setUsingState();  // selected and marked in use
};
