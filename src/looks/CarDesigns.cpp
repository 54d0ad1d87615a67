/*
 * Keeps a constant table of cars and finds them by exact name. A lookup yields a pointer into that
 * table; a request for a model goes through the same lookup, builds the body the first time and
 * hands out the one shared model from then on.
 */
#include "looks/CarDesigns.h"

#include <map>

namespace {
using E = CarDesign;
using K = VehicleKind;
// Accent of the rows that carry no parts (flags 0).
constexpr Color kNone{0.2f, 0.2f, 0.24f, 1};

// Part flags are ORed together. Rows may share a body: car_sport and car_police are both striped
// Coupes, but the first adds a spoiler and the second a siren.
const CarDesign kDesigns[] = {
    {"car_classic", K::Coupe, kNone, 0},
    {"car_buggy", K::Buggy, kNone, 0},
    {"car_van", K::Van, kNone, 0},
    {"car_racer", K::Racer, kNone, 0},
    {"car_pickup", K::Truck, kNone, 0},
    {"car_tank", K::Tank, kNone, 0},
    {"car_bubble", K::Bubble, kNone, 0},
    {"car_muscle", K::Muscle, {0.96f, 0.96f, 0.96f, 1}, E::kStripe},
    {"car_sport", K::Coupe, {0.10f, 0.10f, 0.12f, 1}, E::kSpoiler | E::kStripe},
    {"car_police", K::Coupe, {0.96f, 0.96f, 0.96f, 1}, E::kSiren | E::kStripe},
    {"car_safari", K::Buggy, {0.30f, 0.40f, 0.20f, 1}, E::kLightBar | E::kBullbar},
    {"car_camper", K::Van, {0.20f, 0.65f, 0.62f, 1}, E::kRack | E::kAntenna},
    {"car_ambulance", K::Van, {0.90f, 0.12f, 0.15f, 1}, E::kSiren | E::kStripe},
    {"car_formula", K::Racer, {1.0f, 0.84f, 0.10f, 1}, E::kFins},
    {"car_ranger", K::Truck, {1.0f, 0.55f, 0.10f, 1}, E::kLightBar | E::kBullbar},
    {"car_scout", K::Tank, {0.86f, 0.74f, 0.50f, 1}, E::kAntenna},
    {"car_bumble", K::Bubble, {0.12f, 0.12f, 0.12f, 1}, E::kStripe | E::kAntenna},
    {"car_hotrod", K::Muscle, {1.0f, 0.42f, 0.05f, 1}, E::kExhaust | E::kFins},
    {"car_devil", K::Coupe, {0.62f, 0.04f, 0.08f, 1}, E::kHorns | E::kSpoiler},
    {"car_rocket", K::Racer, {0.10f, 0.85f, 0.95f, 1}, E::kExhaust | E::kFins},
    {"car_viking", K::Buggy, {0.93f, 0.88f, 0.75f, 1}, E::kHorns},
    {"car_monster", K::Truck, {0.55f, 0.20f, 0.85f, 1}, E::kHorns | E::kExhaust},
    {"car_royal", K::Muscle, {1.0f, 0.80f, 0.20f, 1}, E::kSpoiler | E::kLightBar},
    {"car_stealth", K::Tank, {0.20f, 1.0f, 0.40f, 1}, E::kStripe},
    {"car_shark", K::Coupe, {0.45f, 0.55f, 0.65f, 1}, E::kFins | E::kStripe},
    {"car_party", K::Bubble, {1.0f, 0.35f, 0.70f, 1}, E::kRack | E::kLightBar},
};
}  // namespace

namespace CarDesigns {
std::span<const CarDesign> All() { return kDesigns; }

const CarDesign* Find(const std::string& templateName) {
  for (const CarDesign& d : kDesigns)
    if (templateName == d.name) return &d;
  return nullptr;
}

std::shared_ptr<const Model> ModelOf(const std::string& templateName) {
  static std::map<std::string, std::shared_ptr<const Model>> made;
  const CarDesign* design = Find(templateName);
  if (!design) return nullptr;
  // Unknown names have already returned, so they leave no empty entries behind. The reference lets
  // the build below fill the entry in place, and the map's own share keeps a model alive after its
  // users drop it.
  std::shared_ptr<const Model>& slot = made[design->name];
  if (!slot) slot = std::make_shared<const Model>(Models::BuildVehicle(*design));
  return slot;
}
}  // namespace CarDesigns
