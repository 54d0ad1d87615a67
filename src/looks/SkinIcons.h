// SkinIcons: the pictures of the catalogue's skins, made by the game from what each skin shows
// (the car's model through ModelPicture, the zone's material on a disc, the trail's bands on a
// stroke, the emoji's face), once each and shared. The shop, its alerts and the home screen
// show them.
#pragma once

#include <memory>

#include "game/ItemShopType.h"
#include "match/SkinParameter.h"
#include "platform/core/Math.h"

class Texture;

namespace SkinIcons {
constexpr int kIconSize = 128;  // pixels a side
constexpr float kCarYaw = 35;   // degrees: the car's three-quarter view

// The paint of the player's car in pictures: the player's colour slot (orange before one is chosen).
Color PlayerPaint();

std::shared_ptr<Texture> Car(const SkinParameter::Skin& car, Color paint);
std::shared_ptr<Texture> Zone(const ZoneSkin& zone, Color territory);
std::shared_ptr<Texture> Trail(const TrailSkin& trail, Color owner);
std::shared_ptr<Texture> Emoji(const EmojiSkin& emoji);
// By kind (the shop's `getItemSprite`); none for a kind outside the four.
std::shared_ptr<Texture> Of(ItemShopType kind, const SkinRecord& record, Color paint);
}  // namespace SkinIcons
