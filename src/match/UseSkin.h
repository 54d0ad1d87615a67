// UseSkin: puts a participant's skins on it at its creation: the car model under the skin
// container, the emoji effect under the name label, the territory and trail materials, and
// the colours that follow from them.
//
// The records come from `catalogue`: until the inventory hands out each participant's
// records, everyone wears the catalogue's default car, zone, trail and emoji.
#pragma once

#include <memory>

#include "match/SkinParameter.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Player;

class UseSkin : public Component {
public:
  const SkinParameter::Skin* skin = nullptr;
  const ZoneSkin* zoneSkin = nullptr;
  const TrailSkin* trailSkin = nullptr;
  const EmojiSkin* emoji = nullptr;
  Ref<Player> player;
  Ref<GameObject> SkinContainer;                    // template: where the car model goes
  std::shared_ptr<const SkinParameter> catalogue;  // template: keeps the records above alive

  void Awake() override;
  void Apply();  // the participant's creation step; its territory and name label exist by now
};
