// Effects: the particle effects of a match, as templates.
//
// - The running effect: a holder whose first child, "Dust", leaves puffs behind while the
//   vehicle runs outside every territory, in the current environment's dust colour.
// - ZoneParticles: chips thrown up while it ploughs through another's territory; the match
//   colours them with that territory (start colour) and its shadow colour ("_Color").
// - Explosion ("DestroyFX", pooled): chips in the loser's colour, set by the match through
//   the colour over lifetime and "_Color", with smoke and a flash; it deactivates itself.
// - Emoji: one face that swells and fades over the name label, then deactivates itself.
//
// Particle systems carry their own seeded randomness, never the game's.
#pragma once

#include <memory>

#include "looks/Sprites.h"
#include "platform/core/Math.h"
#include "platform/scene/Scene.h"

class Material;
class ParticleSystem;

namespace Effects {
// Effects of one texture share a material and this draw order, so each texture costs one
// draw call whatever the number of effects: dust with smoke, in-zone chips with explosion chips.
constexpr int kGroundDrawOrder = 3020;     // over trails
constexpr int kFlashDrawOrder = 3040;      // the explosion's glints, added over the rest
constexpr int kEmojiDrawOrder = 3103;      // over the name labels

// The current environment's dust colour (with alpha), taken by running effects made from now on.
void SetDustColor(Color dust);
Color DustColor();
GameObject* MakeRunningEffect(Scene& scene, Transform* parent);  // the holder; "Dust" at the vehicle's rear
GameObject* MakeZoneParticles(Scene& scene, Transform* parent);  // at the vehicle's rear
GameObject* MakeExplosion(Scene& scene);
GameObject* MakeEmoji(Scene& scene, EmojiKind kind);
Template EmojiTemplate(EmojiKind kind);

const std::shared_ptr<Material>& PuffMaterial();  // soft round blots: dust, smoke, shadows
}  // namespace Effects
