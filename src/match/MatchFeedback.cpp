/*
 * Scales arena sounds by their distance to the human and passes vibrations on if the setting
 * allows.
 */
#include "match/MatchFeedback.h"

#include <algorithm>

#include "game/GameManager.h"
#include "match/Player.h"
#include "match/ZoneManager.h"
#include "platform/services/Services.h"

namespace MatchFeedback {
float VolumeAt(Vec3 where) {
  const ZoneManager* registry = ZoneManager::instance;
  const Player* human = registry ? registry->myPlayer.get() : nullptr;
  if (!human) return 0;
  const Vec3 at = human->transform().position();
  // At distance 10 the volume is 0.75; from 40 on it is 0. Depth is ignored.
  return 1.0f - std::min(1.0f, glm::distance(Vec2(at.x, at.y), Vec2(where.x, where.y)) / kHearingDistance);
}

void PlayNearHuman(std::string_view sound, Vec3 where) {
  const float volume = VolumeAt(where);
  if (volume > 0) Services::Audio().PlayEffect(sound, volume);
}

void Vibrate(VibrationKind kind) {
  // With no game manager there is no setting to ask, so the vibration goes through.
  if (const GameManager* game = GameManager::api(); game && !game->Vibrations()) return;  // the player's setting
  Services::Vibration().Vibrate(kind);
}
}  // namespace MatchFeedback
