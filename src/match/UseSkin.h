// UseSkin: puts a participant's skins on it at its creation: the car model under the skin
// container, the emoji effect under the name label, the territory and trail materials, and
// the colours that follow from them.
//
// The records come from `choose` (the inventory: the human's selection, a bot's share of the
// rest); without it everyone wears the catalogue's default car, zone, trail and emoji. When the
// participant's object goes, `release` hands its records back (a bot's death).
#pragma once

#include <functional>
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
  std::function<void(UseSkin&, bool isBot)> choose;  // template: fills the four records
  std::function<void(UseSkin&)> release;             // template: the records are given back
  bool wornByBot = false;                            // set when the skins are put on

  void Awake() override;
  void OnDestroy() override;
  void Apply();  // the participant's creation step; its territory and name label exist by now
};
