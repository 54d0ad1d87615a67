// Environments: the look of each environment (snow, desert, meadow) and putting it on the
// scene: the arena's ground and thickness colours, the background, the patch under trails, the
// dust, the ground decoration and the obstacle set the game controller places at a match start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/EnvironmentController.h"
#include "looks/Models.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/core/Math.h"

struct EnvironmentLook {
  std::string name;
  Color ground, groundShadow;        // the arena, and its copy 0.8 behind (its thickness)
  Color background;                  // far behind the arena
  Color dust;                        // puffs behind a running vehicle, with alpha
  std::vector<Color> decor;          // small marks painted on the ground
  std::vector<ObstacleKind> obstacles;
};

namespace Environments {
const EnvironmentLook& Find(const std::string& name);  // snow for an unknown name
const EnvironmentLook& Current();
std::string KeyOf(EnvironmentType e);                  // "snow", "desert", "meadow"; "snow" otherwise                      // the one applied last (snow at start)
// Colours the arena, background and trail patches, sets the dust and decoration, and hands the
// obstacle templates to the game controller. Safe to call again when the environment changes.
void Apply(const std::string& name);
std::vector<Template> ObstacleTemplates(const std::string& name);  // the obstacle set of a look
// The environment's picture for its unlock pop-up: its ground on its background, with the
// ground marks.
std::shared_ptr<Texture> Picture(const std::string& name);
}  // namespace Environments
