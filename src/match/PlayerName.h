// PlayerName: the floating name label over a participant, with the rank icon of the three
// leaders. The label follows the participant (FollowTarget); growth moves its offset.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class SpriteRenderer;
class TextMesh;
class Texture;

class PlayerName : public Component {
public:
  std::vector<std::shared_ptr<Texture>> indexSprite;  // rank icons for ranks 0, 1, 2
  Ref<SpriteRenderer> imgRanking;
  Ref<TextMesh> txtPlayerName;

  void setPlayerName(const std::string& name);
  // Ranks 0 to 2 show their icon; any other rank, or a rank without an icon, hides it.
  void setPLayerIndex(int index);
};
