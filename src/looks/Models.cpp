/*
 * Builds the low-poly shapes of the game in code and hands out shared instances. A vehicle starts
 * as a set of colour slots, gets one body made of simple solids, then its accessories on top; the
 * obstacles, the coin and the crown have a maker function each. Vehicle, Obstacle, Coin and Crown
 * run a maker at the first request and return the same model afterwards, while BuildVehicle makes
 * a new one at every call. Heights are negative z, so the first corner of a box holds its top.
 */
#include "looks/Models.h"

#include <array>

#include "looks/ModelBuilder.h"

namespace {
// Shared part colours.
const Color kGlass{0.16f, 0.22f, 0.32f, 1};
const Color kTyre{0.13f, 0.13f, 0.15f, 1};
const Color kRim{0.78f, 0.79f, 0.82f, 1};
const Color kHeadlight{1.0f, 0.95f, 0.72f, 1};
const Color kTaillight{0.86f, 0.13f, 0.12f, 1};
const Color kTrim{0.22f, 0.22f, 0.26f, 1};
const Color kWhite{0.96f, 0.96f, 0.96f, 1};
const Color kPaint{1, 1, 1, 1};          // tinted to the owner's colour
const Color kPaintShade{0.72f, 0.72f, 0.72f, 1};  // a darker band of the same paint

// Slot numbers belong to the builder that issued them, so use this only with that builder and
// before its Build. Members are filled in declaration order, which on an empty builder gives paint
// 0, shade 1 and so on to white 8.
struct VehicleColors {
  int paint, shade, glass, tyre, rim, head, tail, trim, white;
  explicit VehicleColors(ModelBuilder& b)
      : paint(b.Color(kPaint, true)), shade(b.Color(kPaintShade, true)), glass(b.Color(kGlass)), tyre(b.Color(kTyre)),
        rim(b.Color(kRim)), head(b.Color(kHeadlight)), tail(b.Color(kTaillight)), trim(b.Color(kTrim)),
        white(b.Color(kWhite)) {}
};

// Head and tail lights: flat panels just proud of the front and the back.
void Lights(ModelBuilder& b, const VehicleColors& c, float front, float back, float z, float x) {
  for (float s : {-1.0f, 1.0f}) {
    const float x0 = s * x - 0.12f, x1 = s * x + 0.12f, z0 = z - 0.08f, z1 = z + 0.04f;
    const std::array<Vec3, 4> head = {Vec3(x0, front + 0.01f, z0), Vec3(x1, front + 0.01f, z0), Vec3(x1, front + 0.01f, z1),
                                      Vec3(x0, front + 0.01f, z1)};
    // The inside point lies one unit behind the panel, so Face turns the normal forwards; the tail
    // below does the reverse.
    b.Face(head, c.head, {s * x, front - 1, z});
    const std::array<Vec3, 4> tail = {Vec3(x0, back - 0.01f, z0), Vec3(x1, back - 0.01f, z0), Vec3(x1, back - 0.01f, z1),
                                      Vec3(x0, back - 0.01f, z1)};
    b.Face(tail, c.tail, {s * x, back + 1, z});
  }
}

void CoupeBody(ModelBuilder& b, const VehicleColors& c) {
  b.Box({-0.56f, -1.0f, -0.50f}, {0.56f, 0.98f, -0.16f}, c.paint, {0.04f, 0.10f});
  b.Box({-0.58f, -0.95f, -0.24f}, {0.58f, 0.92f, -0.14f}, c.shade);  // skirt
  b.Box({-0.46f, -0.55f, -0.84f}, {0.46f, 0.30f, -0.50f}, c.glass, {0.08f, 0.16f}, -0.04f);
  // The glass top, after inset and shift, runs from y -0.43 to 0.10 at z -0.84, and x to 0.38. The
  // roof stays just inside that outline, starts 0.01 below it and rises 0.04 above.
  b.Box({-0.36f, -0.42f, -0.88f}, {0.36f, 0.08f, -0.83f}, c.paint);  // roof
  b.Box({-0.56f, -1.02f, -0.78f}, {0.56f, -0.86f, -0.70f}, c.trim);   // spoiler
  for (float s : {-0.4f, 0.4f}) b.Box({s - 0.04f, -0.96f, -0.72f}, {s + 0.04f, -0.90f, -0.48f}, c.trim);
  // Each wheel is centred its own radius above the plane, so its lowest corner touches z = 0;
  // change both numbers together.
  for (float x : {-0.57f, 0.57f})
    for (float y : {-0.62f, 0.62f}) b.Wheel({x, y, -0.25f}, 0.25f, 0.22f, 6, c.tyre, c.rim);
  Lights(b, c, 0.98f, -1.0f, -0.38f, 0.36f);
}

void BuggyBody(ModelBuilder& b, const VehicleColors& c) {
  b.Box({-0.52f, -0.85f, -0.72f}, {0.52f, 0.35f, -0.30f}, c.paint, {0.03f, 0.04f});
  b.Box({-0.50f, 0.35f, -0.58f}, {0.50f, 1.05f, -0.30f}, c.paint, {0.04f, 0.06f}, -0.03f);  // bonnet
  b.Box({-0.46f, 0.22f, -1.02f}, {0.46f, 0.30f, -0.72f}, c.glass);  // windscreen
  // Roll cage: two hoops and a bar.
  for (float y : {-0.70f, -0.10f}) {
    for (float s : {-0.44f, 0.44f}) b.Box({s - 0.04f, y - 0.04f, -1.10f}, {s + 0.04f, y + 0.04f, -0.72f}, c.trim);
    b.Box({-0.48f, y - 0.04f, -1.16f}, {0.48f, y + 0.04f, -1.08f}, c.trim);
  }
  // Its ends, -0.74 and -0.06, are the outer faces of the two hoops: -0.70 - 0.04 and -0.10 +
  // 0.04.
  b.Box({-0.04f, -0.74f, -1.16f}, {0.04f, -0.06f, -1.10f}, c.trim);
  b.Box({-0.58f, 0.95f, -0.44f}, {0.58f, 1.10f, -0.30f}, c.trim);  // bumper
  // At x = 0 Wheel gives it a hub on both sides. It hangs clear of the ground, its lowest corner
  // at z -0.31.
  b.Wheel({0, -0.98f, -0.55f}, 0.24f, 0.16f, 6, c.tyre, c.rim);    // spare
  for (float x : {-0.62f, 0.62f})
    for (float y : {-0.58f, 0.66f}) b.Wheel({x, y, -0.32f}, 0.32f, 0.28f, 6, c.tyre, c.rim);
  Lights(b, c, 1.05f, -0.86f, -0.50f, 0.32f);
}

void VanBody(ModelBuilder& b, const VehicleColors& c) {
  b.Box({-0.56f, -1.05f, -1.02f}, {0.56f, 0.20f, -0.28f}, c.paint, {0.02f, 0.02f});  // cargo box
  b.Box({-0.57f, -0.90f, -0.70f}, {0.57f, 0.05f, -0.58f}, c.white);  // stripe
  b.Box({-0.54f, 0.20f, -0.86f}, {0.54f, 1.05f, -0.28f}, c.paint, {0.04f, 0.10f}, -0.06f);  // cab
  b.Box({-0.48f, 0.55f, -0.84f}, {0.48f, 0.92f, -0.62f}, c.glass, {0.02f, 0.06f}, -0.05f);
  b.Box({-0.58f, 0.98f, -0.40f}, {0.58f, 1.10f, -0.26f}, c.trim);
  for (float x : {-0.57f, 0.57f})
    for (float y : {-0.72f, 0.66f}) b.Wheel({x, y, -0.27f}, 0.27f, 0.24f, 6, c.tyre, c.rim);
  Lights(b, c, 1.08f, -1.06f, -0.52f, 0.38f);
}

void RacerBody(ModelBuilder& b, const VehicleColors& c) {
  b.Box({-0.24f, 0.0f, -0.36f}, {0.24f, 1.10f, -0.14f}, c.paint, {0.06f, 0.0f});  // nose
  b.Box({-0.44f, -0.90f, -0.46f}, {0.44f, 0.15f, -0.14f}, c.paint, {0.06f, 0.06f});  // body
  b.Box({-0.20f, -0.45f, -0.50f}, {0.20f, 0.05f, -0.44f}, c.trim);   // cockpit rim
  b.Blob({0, -0.22f, -0.62f}, Vec3(0.19f), c.white);                  // helmet
  b.Box({-0.66f, 0.96f, -0.22f}, {0.66f, 1.16f, -0.12f}, c.shade);    // front wing
  b.Box({-0.60f, -1.02f, -0.80f}, {0.60f, -0.82f, -0.68f}, c.shade);  // rear wing
  for (float s : {-0.45f, 0.45f}) b.Box({s - 0.04f, -0.96f, -0.70f}, {s + 0.04f, -0.88f, -0.40f}, c.trim);
  // Front and rear wheels differ in size, so each pair has its own height to reach the plane.
  // Their inner walls, 0.48 and 0.45 out, clear the body's 0.44.
  for (float x : {-0.60f, 0.60f}) {
    b.Wheel({x, 0.66f, -0.22f}, 0.22f, 0.24f, 6, c.tyre, c.rim);
    b.Wheel({x, -0.62f, -0.27f}, 0.27f, 0.30f, 6, c.tyre, c.rim);
  }
}

void TruckBody(ModelBuilder& b, const VehicleColors& c) {  // a pickup: cab forward, open bed behind
  b.Box({-0.56f, 0.05f, -0.92f}, {0.56f, 1.02f, -0.26f}, c.paint, {0.05f, 0.08f}, -0.05f);  // cab
  b.Box({-0.48f, 0.45f, -0.90f}, {0.48f, 0.90f, -0.66f}, c.glass, {0.03f, 0.06f}, -0.04f);
  b.Box({-0.58f, -1.10f, -0.52f}, {0.58f, 0.05f, -0.26f}, c.paint);   // bed floor and sides
  // There is no hollow: a dark plate stands 0.02 above the solid box and leaves a painted rim,
  // 0.12 wide at the sides.
  b.Box({-0.46f, -1.00f, -0.54f}, {0.46f, -0.05f, -0.50f}, c.trim);   // the open bed
  b.Box({-0.60f, 0.98f, -0.42f}, {0.60f, 1.10f, -0.26f}, c.trim);
  for (float x : {-0.58f, 0.58f})
    for (float y : {-0.70f, 0.62f}) b.Wheel({x, y, -0.30f}, 0.30f, 0.26f, 6, c.tyre, c.rim);
  Lights(b, c, 1.02f, -1.10f, -0.44f, 0.38f);
}

void TankBody(ModelBuilder& b, const VehicleColors& c) {  // tracks, a hull and a turret
  // The tracks span 0.46 to 0.78 on either side and rest on z = 0; the hull, 0.48 to each side,
  // overlaps them by 0.02 so that no slit shows.
  for (float s : {-1.0f, 1.0f}) b.Box({s * 0.62f - 0.16f, -1.0f, -0.34f}, {s * 0.62f + 0.16f, 1.0f, 0}, c.tyre, {0, 0.08f});
  b.Box({-0.48f, -0.95f, -0.50f}, {0.48f, 0.95f, -0.18f}, c.paint, {0.04f, 0.12f});
  // Eight corners turned by half a step, 22.5 degrees, put a flat side straight ahead.
  b.Prism({0, -0.1f, -0.50f}, 0.38f, 0.26f, 8, c.shade, 0.85f, 22.5f);
  // It starts inside the turret, whose front flat is at about y = 0.25.
  b.Box({-0.05f, 0.1f, -0.68f}, {0.05f, 1.15f, -0.60f}, c.trim);  // barrel
}

void BubbleBody(ModelBuilder& b, const VehicleColors& c) {  // a round micro car
  b.Blob({0, 0, -0.46f}, {0.58f, 0.82f, 0.40f}, c.paint, true);
  b.Blob({0, 0.12f, -0.78f}, {0.40f, 0.48f, 0.22f}, c.glass, true);
  for (float x : {-0.50f, 0.50f})
    for (float y : {-0.50f, 0.52f}) b.Wheel({x, y, -0.20f}, 0.20f, 0.18f, 6, c.tyre, c.rim);
  Lights(b, c, 0.80f, -0.82f, -0.42f, 0.26f);
}

void MuscleBody(ModelBuilder& b, const VehicleColors& c) {  // long bonnet, short low cabin
  b.Box({-0.60f, -1.05f, -0.46f}, {0.60f, 1.10f, -0.16f}, c.paint, {0.03f, 0.05f});
  b.Box({-0.20f, 0.30f, -0.54f}, {0.20f, 0.80f, -0.46f}, c.trim);  // bonnet scoop
  b.Box({-0.48f, -0.70f, -0.76f}, {0.48f, 0.05f, -0.46f}, c.glass, {0.08f, 0.18f}, -0.06f);
  b.Box({-0.38f, -0.58f, -0.80f}, {0.38f, -0.12f, -0.75f}, c.paint);
  for (float x : {-0.60f, 0.60f}) {
    b.Wheel({x, 0.70f, -0.24f}, 0.24f, 0.22f, 6, c.tyre, c.rim);
    b.Wheel({x, -0.66f, -0.28f}, 0.28f, 0.28f, 6, c.tyre, c.rim);
  }
  Lights(b, c, 1.10f, -1.05f, -0.34f, 0.40f);
}

// Extras are bit flags and combine freely. Their positions are fixed whatever the body, so a part
// sits differently on a low racer than on a tall van; after changing a body, check it with the
// extras it may wear.
void Accessories(ModelBuilder& b, const VehicleColors& c, uint32_t extras, int accent) {
  using E = CarDesign;
  if (extras & E::kStripe) b.Box({-0.12f, -0.98f, -0.96f}, {0.12f, 1.0f, -0.10f}, accent, {0.0f, 0.0f});
  if (extras & E::kSpoiler) {
    b.Box({-0.58f, -1.08f, -0.98f}, {0.58f, -0.88f, -0.88f}, accent);
    for (float s : {-0.4f, 0.4f}) b.Box({s - 0.04f, -1.0f, -0.90f}, {s + 0.04f, -0.94f, -0.40f}, c.trim);
  }
  if (extras & E::kSiren) {
    b.Box({-0.30f, -0.20f, -1.08f}, {-0.02f, 0.05f, -0.90f}, b.Color({0.95f, 0.15f, 0.15f, 1}));
    b.Box({0.02f, -0.20f, -1.08f}, {0.30f, 0.05f, -0.90f}, b.Color({0.15f, 0.35f, 0.95f, 1}));
  }
  if (extras & E::kRack) {
    b.Box({-0.44f, -0.60f, -1.02f}, {0.44f, 0.10f, -0.96f}, c.trim);
    b.Box({-0.34f, -0.50f, -1.22f}, {0.34f, 0.0f, -1.02f}, accent, {0.04f, 0.04f});  // luggage
  }
  if (extras & E::kFins)
    for (float s : {-1.0f, 1.0f}) b.Box({s * 0.52f - 0.04f, -1.02f, -1.05f}, {s * 0.52f + 0.04f, -0.55f, -0.40f}, accent, {0, 0.12f}, -0.1f);
  if (extras & E::kHorns)
    for (float s : {-1.0f, 1.0f}) b.Cone({s * 0.34f, 0.50f, -0.86f}, 0.09f, 0.36f, 5, c.white, 0);
  if (extras & E::kExhaust)
    for (float s : {-1.0f, 1.0f}) b.Prism({s * 0.30f, -0.96f, -0.40f}, 0.07f, 0.70f, 6, c.rim);
  if (extras & E::kBullbar) b.Box({-0.62f, 1.08f, -0.62f}, {0.62f, 1.20f, -0.20f}, accent, {0.04f, 0});
  if (extras & E::kAntenna) {
    b.Box({0.30f, -0.80f, -1.70f}, {0.34f, -0.76f, -0.60f}, c.trim);
    b.Blob({0.32f, -0.78f, -1.72f}, Vec3(0.08f), accent);
  }
  if (extras & E::kLightBar) {
    const int lamp = b.Color({1.0f, 0.98f, 0.86f, 1});  // not the head lights' colour: it sits on the roof
    for (int k = 0; k < 4; ++k) {
      // Centres fall at -0.36, -0.12, 0.12 and 0.36; lamps 0.16 wide leave gaps of 0.08.
      const float x = -0.36f + 0.24f * float(k);
      b.Box({x - 0.08f, 0.02f, -1.06f}, {x + 0.08f, 0.14f, -0.94f}, lamp);
    }
  }
}

// --- Obstacles -------------------------------------------------------------------------------

Model MeadowTree() {
  ModelBuilder b;
  const int bark = b.Color({0.52f, 0.36f, 0.24f, 1});
  const int leaf = b.Color({0.30f, 0.62f, 0.28f, 1}), leaf2 = b.Color({0.40f, 0.72f, 0.30f, 1});
  b.Prism({0, 0, 0}, 0.28f, 1.4f, 6, bark, 0.8f);
  b.Blob({0, 0, -2.3f}, {1.25f, 1.25f, 1.05f}, leaf);
  b.Blob({0.55f, -0.35f, -1.8f}, {0.75f, 0.75f, 0.65f}, leaf2);
  b.Blob({-0.5f, 0.3f, -2.9f}, {0.65f, 0.65f, 0.55f}, leaf2);
  return b.Build();
}

Model MeadowBush() {
  ModelBuilder b;
  const int leaf = b.Color({0.34f, 0.66f, 0.30f, 1}), leaf2 = b.Color({0.27f, 0.55f, 0.25f, 1});
  const int flower = b.Color({0.98f, 0.55f, 0.70f, 1}), petal = b.Color({1.0f, 0.92f, 0.45f, 1});
  // The centre is nearer the plane than the half height, so the underside sinks 0.07 below it and
  // the bush shows no gap at the ground.
  b.Blob({0, 0, -0.55f}, {0.95f, 0.85f, 0.62f}, leaf, true);
  b.Blob({0.8f, 0.2f, -0.4f}, {0.6f, 0.55f, 0.45f}, leaf2);
  b.Blob({-0.7f, -0.25f, -0.35f}, {0.55f, 0.5f, 0.4f}, leaf2);
  b.Blob({0.25f, -0.55f, -1.05f}, Vec3(0.14f), flower);
  b.Blob({-0.35f, 0.2f, -1.1f}, Vec3(0.13f), petal);
  b.Blob({0.85f, 0.1f, -0.85f}, Vec3(0.12f), flower);
  return b.Build();
}

Model MeadowRock() {
  ModelBuilder b;
  const int stone = b.Color({0.62f, 0.63f, 0.64f, 1}), dark = b.Color({0.50f, 0.51f, 0.53f, 1});
  const int moss = b.Color({0.45f, 0.66f, 0.34f, 1});
  b.Blob({0, 0, -0.45f}, {1.2f, 0.95f, 0.75f}, stone);
  b.Blob({0.95f, 0.45f, -0.25f}, {0.55f, 0.5f, 0.42f}, dark);
  // The coarse stone tops out at -0.45 - 0.851 * 0.75, about -1.088, so the moss starts just
  // inside it at -1.08.
  b.Box({-0.5f, -0.3f, -1.18f}, {0.3f, 0.35f, -1.08f}, moss, {0.1f, 0.1f});
  return b.Build();
}

Model SnowPine() {
  ModelBuilder b;
  const int bark = b.Color({0.45f, 0.32f, 0.24f, 1});
  const int needles = b.Color({0.16f, 0.44f, 0.36f, 1}), snow = b.Color({0.95f, 0.97f, 1.0f, 1});
  b.Prism({0, 0, 0}, 0.22f, 0.8f, 6, bark);
  // Each tier's base lies below the tip of the one beneath, for example 1.45 against 0.6 + 1.3 =
  // 1.9, so the tiers nest. The trunk ends at 0.8, inside the first.
  const std::array<float, 3> base = {0.6f, 1.45f, 2.2f}, radius = {1.3f, 1.0f, 0.7f}, height = {1.3f, 1.1f, 1.0f};
  for (size_t i = 0; i < base.size(); ++i) {
    // About half of a seven-sided cone's 51.4 degree step, so the corners of neighbouring tiers
    // fall between each other.
    const float turn = float(i) * 25;
    // The snow cone that follows starts at 0.4 of the height with 0.66 of the radius, where the
    // green has 0.6, and ends at 1.02 of the height, so it stays outside the green all the way up.
    b.Cone({0, 0, -base[i]}, radius[i], height[i], 7, needles, turn);
    // Snow lies on the upper part of each tier: seen from above, rings of green and white.
    b.Cone({0, 0, -(base[i] + 0.4f * height[i])}, 0.66f * radius[i], 0.62f * height[i], 7, snow, turn);
  }
  return b.Build();
}

Model SnowMan() {
  ModelBuilder b;
  const int snow = b.Color({0.96f, 0.97f, 1.0f, 1}), coal = b.Color({0.15f, 0.15f, 0.18f, 1});
  const int carrot = b.Color({1.0f, 0.55f, 0.15f, 1}), scarf = b.Color({0.85f, 0.20f, 0.25f, 1});
  b.Blob({0, 0, -0.75f}, Vec3(0.85f), snow);
  b.Blob({0, 0, -1.9f}, Vec3(0.62f), snow);
  // Wraps the joint: the lower ball ends at about -1.47 and the middle one begins at about -1.37.
  b.Box({-0.55f, -0.55f, -1.45f}, {0.55f, 0.55f, -1.30f}, scarf, {0.08f, 0.08f});
  b.Blob({0, 0, -2.75f}, Vec3(0.45f), snow);
  b.Box({-0.18f, 0.36f, -2.82f}, {0.18f, 0.72f, -2.68f}, carrot, {0.12f, 0.0f});  // nose, forwards
  for (float x : {-0.17f, 0.17f}) b.Blob({x, 0.38f, -2.95f}, Vec3(0.07f), coal);
  b.Prism({0, 0, -3.12f}, 0.45f, 0.08f, 8, coal);
  b.Prism({0, 0, -3.18f}, 0.3f, 0.42f, 8, coal);
  return b.Build();
}

Model SnowIce() {
  ModelBuilder b;
  const int ice = b.Color({0.70f, 0.88f, 0.96f, 1}), deep = b.Color({0.50f, 0.74f, 0.90f, 1});
  const int snow = b.Color({0.95f, 0.97f, 1.0f, 1});
  b.Blob({0, 0, -0.3f}, {1.3f, 1.1f, 0.45f}, snow);
  // The shards start at -0.2, inside the snow mound, whose top is near -0.68. The small top scales
  // leave a narrow flat tip, and the different turns make the three shards catch the light
  // differently.
  b.Prism({-0.2f, 0.1f, -0.2f}, 0.45f, 2.0f, 5, ice, 0.15f, 10);
  b.Prism({0.55f, -0.25f, -0.2f}, 0.32f, 1.3f, 5, deep, 0.1f, 40);
  b.Prism({-0.75f, -0.35f, -0.2f}, 0.28f, 1.0f, 5, deep, 0.1f, 70);
  return b.Build();
}

Model DesertCactus() {
  ModelBuilder b;
  const int green = b.Color({0.33f, 0.62f, 0.36f, 1}), light = b.Color({0.42f, 0.72f, 0.42f, 1});
  const int sand = b.Color({0.86f, 0.72f, 0.50f, 1}), flower = b.Color({0.98f, 0.45f, 0.55f, 1});
  b.Blob({0, 0, -0.08f}, {0.8f, 0.8f, 0.18f}, sand);
  b.Prism({0, 0, 0}, 0.36f, 2.6f, 8, green, 0.85f);
  // Arms: a stub out to the side, then up.
  b.Box({0.3f, -0.14f, -1.35f}, {0.85f, 0.14f, -1.08f}, light);
  // The upright part starts at the stub's underside and reaches past its end, 0.95 against 0.85,
  // so the elbow closes.
  b.Prism({0.78f, 0, -1.08f}, 0.17f, 0.95f, 6, light, 0.8f);
  b.Box({-0.8f, -0.13f, -1.85f}, {-0.3f, 0.13f, -1.6f}, light);
  b.Prism({-0.74f, 0, -1.6f}, 0.16f, 0.7f, 6, light, 0.8f);
  b.Blob({0, 0, -2.65f}, Vec3(0.16f), flower);
  return b.Build();
}

Model DesertMesa() {
  ModelBuilder b;
  const int rock = b.Color({0.82f, 0.52f, 0.34f, 1}), band = b.Color({0.92f, 0.68f, 0.44f, 1});
  const int top = b.Color({0.76f, 0.46f, 0.30f, 1});
  // Each layer starts at the height where the one below ends and a little inside its shrunken top:
  // 1.25 - 0.15 = 1.10 against 1.05, which leaves a ledge of 0.05.
  b.Box({-1.25f, -0.95f, -0.7f}, {1.25f, 0.95f, 0}, rock, {0.15f, 0.12f});
  b.Box({-1.05f, -0.8f, -0.95f}, {1.05f, 0.8f, -0.7f}, band, {0.08f, 0.08f});
  b.Box({-0.9f, -0.68f, -1.6f}, {0.9f, 0.68f, -0.95f}, top, {0.22f, 0.15f}, 0.05f);
  return b.Build();
}

Model DesertBarrel() {
  ModelBuilder b;
  const int green = b.Color({0.38f, 0.66f, 0.38f, 1}), dark = b.Color({0.28f, 0.52f, 0.30f, 1});
  const int flower = b.Color({1.0f, 0.82f, 0.25f, 1}), rock = b.Color({0.78f, 0.62f, 0.46f, 1});
  b.Blob({0, 0, -0.6f}, {0.7f, 0.7f, 0.62f}, green, true);
  b.Blob({0.85f, 0.4f, -0.38f}, {0.42f, 0.42f, 0.4f}, dark);
  b.Blob({-0.75f, -0.45f, -0.25f}, {0.45f, 0.38f, 0.26f}, rock);
  b.Blob({0, 0, -1.22f}, Vec3(0.14f), flower);
  return b.Build();
}

Model CoinModel() {
  ModelBuilder b;
  const int face = b.Color({1.0f, 0.80f, 0.22f, 1}), rim = b.Color({0.88f, 0.58f, 0.10f, 1});
  const int mark = b.Color({1.0f, 0.93f, 0.55f, 1});
  // Centred on the origin, not standing on z = 0, so the object's position is the middle of the
  // coin.
  b.Disc({0, 0, 0}, 0.55f, 0.14f, 12, face, rim);
  // A raised star-like mark on both faces: two crossed bars.
  for (float y : {-0.08f, 0.08f}) {
    // Each bar covers 0.06 to 0.10 from the middle: it starts 0.01 inside the coin's face at 0.07
    // and stands 0.03 out. Where the bars cross, their fronts match in colour and light, so the
    // overlap does not show.
    b.Box({-0.08f, y - 0.02f, -0.3f}, {0.08f, y + 0.02f, 0.3f}, mark);
    b.Box({-0.3f, y - 0.02f, -0.08f}, {0.3f, y + 0.02f, 0.08f}, mark);
  }
  return b.Build();
}

Model CrownModel() {
  ModelBuilder b;
  const int gold = b.Color({1.0f, 0.80f, 0.20f, 1}), deep = b.Color({0.90f, 0.62f, 0.12f, 1});
  const int ruby = b.Color({0.90f, 0.15f, 0.25f, 1}), sapphire = b.Color({0.20f, 0.45f, 0.95f, 1});
  b.Prism({0, 0, 0}, 0.55f, 0.34f, 8, gold, 1.0f, 22.5f);
  for (int i = 0; i < 5; ++i) {
    const float a = glm::radians(90.0f + 72.0f * float(i));
    const Vec3 at(0.44f * std::cos(a), 0.44f * std::sin(a), -0.32f);
    // The bases are 0.02 inside the band, whose top is at -0.34; the tips reach -0.74, which is
    // where the box above begins.
    b.Cone(at, 0.16f, 0.42f, 4, gold, 45);
    b.Box(at + Vec3(-0.05f, -0.05f, -0.52f), at + Vec3(0.05f, 0.05f, -0.42f), deep);
  }
  b.Box({-0.09f, -0.62f, -0.26f}, {0.09f, -0.5f, -0.09f}, ruby);
  for (float x : {-0.36f, 0.36f}) b.Box({x - 0.07f, -0.5f, -0.24f}, {x + 0.07f, -0.38f, -0.1f}, sapphire);
  return b.Build();
}

// The slot must outlive the calls, so callers pass a static. Nothing locks it, so requests have to
// come from one thread at a time.
template <class Make>
std::shared_ptr<const Model> Shared(std::shared_ptr<const Model>& slot, Make make) {
  if (!slot) slot = std::make_shared<const Model>(make());
  return slot;
}
}  // namespace

namespace Models {
Model BuildVehicle(const CarDesign& design) {
  ModelBuilder b;
  const VehicleColors c(b);
  // A plain slot, so the accent keeps its colour whoever owns the vehicle; if it equals one of the
  // shared plain colours it reuses that slot.
  const int accent = b.Color(design.accent);
  switch (design.body) {
    case VehicleKind::Buggy: BuggyBody(b, c); break;
    case VehicleKind::Van: VanBody(b, c); break;
    case VehicleKind::Racer: RacerBody(b, c); break;
    case VehicleKind::Truck: TruckBody(b, c); break;
    case VehicleKind::Tank: TankBody(b, c); break;
    case VehicleKind::Bubble: BubbleBody(b, c); break;
    case VehicleKind::Muscle: MuscleBody(b, c); break;
    default: CoupeBody(b, c); break;
  }
  Accessories(b, c, design.extras, accent);
  return b.Build();
}

std::shared_ptr<const Model> Vehicle(VehicleKind kind) {
  static std::shared_ptr<const Model> made[size_t(VehicleKind::Count)];
  // A kind out of range falls back to the first entry rather than reading past the array.
  const size_t i = size_t(kind) < size_t(VehicleKind::Count) ? size_t(kind) : 0;
  return Shared(made[i], [&] { return BuildVehicle({"", VehicleKind(i), {}, 0}); });
}

std::shared_ptr<const Model> Obstacle(ObstacleKind kind) {
  static std::shared_ptr<const Model> made[size_t(ObstacleKind::Count)];
  using Maker = Model (*)();
  // The kind is the index, so the entries must follow the order of ObstacleKind, and a new kind
  // needs its maker at the same place here.
  static constexpr Maker makers[] = {MeadowTree, MeadowBush, MeadowRock, SnowPine, SnowMan,
                                     SnowIce,    DesertCactus, DesertMesa, DesertBarrel};
  const size_t i = size_t(kind) < size_t(ObstacleKind::Count) ? size_t(kind) : 0;
  return Shared(made[i], makers[i]);
}

std::shared_ptr<const Model> Coin() {
  static std::shared_ptr<const Model> made;
  return Shared(made, CoinModel);
}

std::shared_ptr<const Model> Crown() {
  static std::shared_ptr<const Model> made;
  return Shared(made, CrownModel);
}

// Fixed per kind and not measured from the model, so a maker that changes size needs its number
// changed here too. Kinds without a case get 1.
float ObstacleRadius(ObstacleKind kind) {
  switch (kind) {
    case ObstacleKind::MeadowBush: return 1.3f;
    case ObstacleKind::MeadowRock: return 1.2f;
    case ObstacleKind::SnowMan: return 0.8f;
    case ObstacleKind::DesertMesa: return 1.3f;
    case ObstacleKind::DesertCactus: return 0.7f;
    default: return 1.0f;
  }
}
}  // namespace Models
