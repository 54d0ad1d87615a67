/*
 * Looks up the player's two ground lines once at start; afterwards each frame only switches the
 * trail's glow with the burning flag, while the burning line keeps its glow.
 */
#include "looks/BurnLook.h"

#include "looks/GroundLine.h"
#include "match/Player.h"
#include "platform/scene/GameObject.h"

void BurnLook::Start() {
  _player = gameObject().GetComponent<Player>();
  if (!_player) return;
  _trail = dynamic_cast<GroundLine*>(_player->TrailLine());
  _burning = dynamic_cast<GroundLine*>(_player->BurningLine());
  if (_trail) _trail->glowFrom = GroundLine::GlowFrom::Start;
  if (_burning) _burning->glow = glow;
}

void BurnLook::LateUpdate() {
  if (_player && _trail) _trail->glow = _player->_isBurning ? glow : 0.0f;
}
