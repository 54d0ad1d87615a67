// Player: its colour (car, trails, explosion), its name and the floating name label.
#include "game/GameManager.h"
#include "match/FollowTarget.h"
#include "match/Player.h"
#include "match/PlayerName.h"
#include "match/Skin.h"
#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"

namespace {
constexpr float kTrailAlpha = 0.5f;        // trails are half transparent in the owner's colour
constexpr float kMiniMapReference = 100;   // minimap size at which a marker keeps its template size

// Overrides the colour for this renderer alone and leaves its material untouched. The block is
// read first so that its other values survive.
void Tint(Renderer& r, Color c) {
  PropertyBlock block;
  r.GetPropertyBlock(block);
  block.SetColor("_Color", c);
  r.SetPropertyBlock(block);
}
}  // namespace

void Player::SetColor(Color color) {
  // The leading :: names the component class, because Player has a member called Skin as well.
  if (::Skin* marker = Skin ? Skin->GetComponentInChildren<::Skin>(true) : nullptr)
    for (Ref<Renderer>& r : marker->Renderers)
      if (r) Tint(*r, color);
  _color = color;
  // The trails take only the hue of the owner; the alpha of the given colour is ignored.
  const Color trail{color.r, color.g, color.b, kTrailAlpha};
  if (_trailLine) _trailLine->SetColor(trail);
  if (_burningLine) _burningLine->SetColor(trail);
}

// Besides the name, this settles which of the two minimap markers the participant keeps. The human
// is recognised by ZoneManager's myPlayer, so that has to be set before the call, or the human is
// given the marker of the others.
void Player::reFreshPlayerName(const std::string& nameChange) {
  PlayerName = nameChange;
  if (playerName) playerName->setPlayerName(nameChange);

  ZoneManager* registry = ZoneManager::instance;
  const bool human = registry && registry->myPlayer.get() == this;
  // This refers to the member itself, so clearing it below also makes a later call skip the
  // destroyed marker.
  Ref<GameObject>& other = human ? miniMapItem : myItemMap;
  if (other) scene().Destroy(other.get());
  other = nullptr;
  if (human && myItemMap) {
    myItemMap->SetActive(true);
    GameManager* game = GameManager::api();
    if (const Camera* map = game && game->cameraMiniMap ? game->cameraMiniMap->GetComponent<Camera>() : nullptr)
      myItemMap->transform().localScale *= map->orthographicSize / kMiniMapReference;
  } else if (!human && miniMapItem) {
    miniMapItem->SetActive(true);
    if (Renderer* r = miniMapItem->GetComponentInChildren<Renderer>(true); r && _zone) Tint(*r, _zone->color);
  }
  gameObject().name = "Player_" + nameChange;
}

void Player::MakeNameLabel() {
  if (!PlayerNameObject) return;
  GameObject* label = scene().Instantiate(PlayerNameObject);
  if (!label) return;
  _playerNameObject = label;
  playerName = label->GetComponent<::PlayerName>();
  FollowTarget* follow = label->GetComponent<FollowTarget>();
  if (!follow) follow = label->AddComponent<FollowTarget>();
  follow->SetTarget(&gameObject());
  // The template's own offset is kept as the base for growth. AddXp computes each raised label
  // position from it, so the label should be made before levels are gained.
  _playerNameOrigOffset = follow->offset;
}
