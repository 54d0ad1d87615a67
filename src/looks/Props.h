// Props: templates of the things a match shows besides territories and trails.
//
// - Vehicle models ("Car": a ModelRenderer whose paint takes the owner's colour through
//   "_Color", and the Skin marker the match tints through).
// - Obstacles: the model over a trigger circle tagged "Obstacle".
// - The coin's model: hovering and spinning over its pickup circle.
// - The crown: follows its wearer (FollowTarget), hovering and turning.
// - Trail mask pieces (pooled): a ground-coloured patch laid under a trail where it crosses
//   another's territory, so the half transparent trail shows its own colour over the ground.
#pragma once

#include <memory>
#include <string>

#include "looks/Models.h"
#include "platform/scene/Scene.h"

class Material;

namespace Props {
constexpr int kTrailMaskDrawOrder = 3005;  // over territories, under trails

GameObject* MakeVehicleModel(Scene& scene, VehicleKind kind);
GameObject* MakeCarModel(Scene& scene, std::shared_ptr<const Model> model);
// The templates the skin catalogue names: cars (CarDesigns, "car_classic" ...) and emojis
// ("emoji_" + the face's name, Sprites); empty for another name.
Template TemplateNamed(const std::string& name);

GameObject* MakeObstacle(Scene& scene, ObstacleKind kind);
Template ObstacleTemplate(ObstacleKind kind);
void AddCoinModel(Scene& scene, GameObject& coin);  // under a coin object with its collider
GameObject* MakeCrown(Scene& scene);
GameObject* MakeTrailMask(Scene& scene);
const std::shared_ptr<Material>& TrailMaskMaterial();  // "_Color": the ground's colour
}  // namespace Props
