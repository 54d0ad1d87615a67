// ItemShopType: the kinds of skin the shop sells, by the names analytics events carry.
#pragma once

#include <string_view>

enum class ItemShopType { Undefine = -1, Car = 0, Zone = 1, Trail = 2, Emoji = 3 };

constexpr std::string_view ToString(ItemShopType type) {
  switch (type) {
    case ItemShopType::Car: return "Car";
    case ItemShopType::Zone: return "Zone";
    case ItemShopType::Trail: return "Trail";
    case ItemShopType::Emoji: return "Emoji";
    default: return "Undefine";
  }
}
