// Models: the game's procedural low-poly models, built on first use and shared.
//
// - Vehicles look forward along +y, about 2 long and 1.2 wide; their body is paint (the
//   owner's colour), glass, tyres and lights keep their own colours.
// - Obstacles stand on the plane, one set per environment, about 2 to 3 across.
// - The coin stands on edge (faces towards ±y), the crown is a ring of spikes.
#pragma once

#include <memory>

#include "looks/Model.h"

enum class VehicleKind { Coupe, Buggy, Van, Racer, Count };
enum class ObstacleKind {
  MeadowTree, MeadowBush, MeadowRock,
  SnowPine, SnowMan, SnowIce,
  DesertCactus, DesertMesa, DesertBarrel,
  Count
};

namespace Models {
std::shared_ptr<const Model> Vehicle(VehicleKind kind);
std::shared_ptr<const Model> Obstacle(ObstacleKind kind);
std::shared_ptr<const Model> Coin();
std::shared_ptr<const Model> Crown();
float ObstacleRadius(ObstacleKind kind);  // arena units: the footprint its collider covers
}  // namespace Models
