// Models: the game's procedural low-poly models, built on first use and shared.
//
// - Vehicles look forward along +y, about 2 long and 1.2 wide; their body is paint (the
//   owner's colour), glass, tyres and lights keep their own colours.
// - Obstacles stand on the plane, one set per environment, about 2 to 3 across.
// - The coin stands on edge (faces towards ±y), the crown is a ring of spikes.
#pragma once

#include <cstdint>
#include <memory>

#include "looks/Model.h"

enum class VehicleKind { Coupe, Buggy, Van, Racer, Truck, Tank, Bubble, Muscle, Count };

// One car of the catalogue: a body and the parts added over it, in its accent colour (the
// body's paint is the owner's colour).
struct CarDesign {
  enum Extra : uint32_t {
    kStripe = 1, kSpoiler = 2, kSiren = 4, kRack = 8, kFins = 16, kHorns = 32, kExhaust = 64,
    kBullbar = 128, kAntenna = 256, kLightBar = 512,
  };
  const char* name;
  VehicleKind body;
  Color accent;
  uint32_t extras;
};
enum class ObstacleKind {
  MeadowTree, MeadowBush, MeadowRock,
  SnowPine, SnowMan, SnowIce,
  DesertCactus, DesertMesa, DesertBarrel,
  Count
};

namespace Models {
std::shared_ptr<const Model> Vehicle(VehicleKind kind);  // the bare body
Model BuildVehicle(const CarDesign& design);
std::shared_ptr<const Model> Obstacle(ObstacleKind kind);
std::shared_ptr<const Model> Coin();
std::shared_ptr<const Model> Crown();
float ObstacleRadius(ObstacleKind kind);  // arena units: the footprint its collider covers
}  // namespace Models
