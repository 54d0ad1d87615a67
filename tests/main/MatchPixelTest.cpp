// Pixels of the match as the game draws it: what a territory, a trail, the arena's edge, a
// dying territory and the vehicles look like through the tilted gameplay camera.
#include <set>

#include "MatchGlFixture.h"
#include "common/GameExtension.h"
#include "looks/ZoneRelief.h"
#include "platform/scene/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "progression/InventoryManager.h"

namespace {
Color Mix(const Color& over, const Color& under, float alpha) {
  return {over.r * alpha + under.r * (1 - alpha), over.g * alpha + under.g * (1 - alpha), over.b * alpha + under.b * (1 - alpha), 1};
}
float Distance(const Color& a, const Color& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}
// Same hue, darker: every channel the same fraction k < 1 of the brighter colour's.
::testing::AssertionResult DarkerShadeOf(const Color& side, const Color& top) {
  const float k = (side.r + side.g + side.b) / (top.r + top.g + top.b);
  const Color scaled{top.r * k, top.g * k, top.b * k, 1};
  if (k < 0.92f && Distance(side, scaled) <= 8 / 255.0f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "side (" << side.r << ", " << side.g << ", " << side.b << ") is not a darker shade of ("
                                       << top.r << ", " << top.g << ", " << top.b << "), k = " << k;
}
}  // namespace

class MatchPixelTest : public MatchGlFixture {
public:
  // Open ground 14 units from the human's home, towards the middle of the arena.
  Vec2 OpenSpot() const {
    const Vec2 home = human->PlayerZone()->Offset;
    const float len = glm::length(home);
    return home + (len > 1 ? -home / len : Vec2(0, 1)) * 14.0f;
  }
  // Beside a participant's car, clear of the car and of its name label above it.
  static Vec3 BesideTheCar(Vec2 centre) { return Vec3(centre + Vec2(1.9f, -1.0f), 0); }
  static float WallHeight(Zone& zone) {
    return zone.transform().Find("Relief")->gameObject().GetComponent<ZoneRelief>()->wallHeight;
  }
};

TEST_F(MatchPixelTest, ATerritoryShowsItsColourWithItsDarkerSideBelowItsLowerEdgeOnly) {
  const Vec2 c = OpenSpot();
  Zone* zone = AddStillBot(c);  // a circle of radius 3
  LookAt(c);
  const float wall = WallHeight(*zone);
  const Image frame = Frame();
  const Color ground = arena().color;

  EXPECT_TRUE(Near(At(frame, BesideTheCar(c)), zone->color));
  EXPECT_TRUE(Near(At(frame, {c.x - 1.5f, c.y + 1.5f, 0}), zone->color));
  // The wall shows under the edges that face the camera, and nowhere else.
  EXPECT_TRUE(DarkerShadeOf(At(frame, {c.x, c.y - 3 - wall * 0.5f, 0}), zone->color));
  EXPECT_TRUE(DarkerShadeOf(At(frame, {c.x - 2, c.y - std::sqrt(5.0f) - wall * 0.5f, 0}), zone->color));
  EXPECT_TRUE(Near(At(frame, {c.x, c.y - 3 - wall - 0.3f, 0}), ground)) << "below the wall";
  EXPECT_TRUE(Near(At(frame, {c.x, c.y + 3.3f, 0}), ground)) << "above the upper edge";
  EXPECT_TRUE(Near(At(frame, {c.x + 3.3f, c.y, 0}), ground)) << "beside the side edge";
}

TEST_F(MatchPixelTest, ATrailShowsItsOwnersColourAtHalfOpacityAlongItsPathOnly) {
  const Vec2 c = OpenSpot();
  Player* bot = AddStillBotPlayer(c);
  const Vec2 from = c + Vec2(4.5f, -1);
  SetTrail(bot, StraightTrail(from, 16));  // 7.5 units along +x over open ground, behind the plane as the match keeps it
  LookAt(from + Vec2(4, 0));
  const Image frame = Frame();
  const Color ground = arena().color;
  const Color trail = Mix(bot->PlayerZone()->color, ground, 0.5f);

  for (float along : {0.8f, 2.5f, 4.0f, 5.5f, 6.8f}) {
    SCOPED_TRACE(testing::Message() << along << " along the trail");
    EXPECT_TRUE(Near(At(frame, Vec3(from + Vec2(along, 0), 0)), trail, 6 / 255.0f));
    EXPECT_TRUE(Near(At(frame, Vec3(from + Vec2(along, 0.35f), 0)), trail, 6 / 255.0f)) << "within its width";
    EXPECT_TRUE(Near(At(frame, Vec3(from + Vec2(along, 1.2f), 0)), ground)) << "beside it";
    EXPECT_TRUE(Near(At(frame, Vec3(from + Vec2(along, -1.2f), 0)), ground)) << "beside it";
  }
  EXPECT_TRUE(Near(At(frame, Vec3(from + Vec2(8.5f, 0), 0)), ground)) << "past its end";
}

TEST_F(MatchPixelTest, TheArenaShowsItsThicknessAsABandBelowItsLowerEdge) {
  // Of three places on the lower edge, the one farthest from the human's home.
  const float R = arena().Radius();
  const Vec2 home = human->PlayerZone()->Offset;
  float x = 0;
  for (float candidate : {-0.3f * R, 0.0f, 0.3f * R})
    if (glm::distance(home, Vec2(candidate, -R)) > glm::distance(home, Vec2(x, -R))) x = candidate;
  const float edgeY = -std::sqrt(R * R - x * x);
  LookAt({x, edgeY + 7});
  const Image frame = Frame();

  EXPECT_TRUE(Near(At(frame, {x, edgeY + 1.0f, 0}), arena().color)) << "the ground";
  // The shadow copy lies 0.8 behind the ground: the camera's tilt shows it as a band between
  // where the ground's edge and the copy's edge meet the screen.
  const Vec2 edge = ScreenOf({x, edgeY, 0}), copyEdge = ScreenOf({x, edgeY, 0.8f});
  ASSERT_GT(edge.y - copyEdge.y, 4) << "the band is pixels tall";
  EXPECT_TRUE(Near(PixelAt(frame, (edge + copyEdge) * 0.5f), arena().ShadowColor)) << "the band";
  const Color beyond = PixelAt(frame, copyEdge - Vec2(0, 6));
  EXPECT_GT(Distance(beyond, arena().color), 0.1f) << "beyond the band";
  EXPECT_GT(Distance(beyond, arena().ShadowColor), 0.1f) << "beyond the band";
}

TEST_F(MatchPixelTest, ADyingTerritoryFadesTowardsItsShadowColourAndSinksBeforeItGoes) {
  const Vec2 c = OpenSpot();
  Zone* zone = AddStillBot(c);
  LookAt(c);
  const Color color = zone->color, shadow = zone->ShadowColor;
  ASSERT_GT(Distance(color, shadow), 0.15f);
  // Just inside its upper edge, right of the car and clear of the name label over it.
  const float wall = WallHeight(*zone);
  const Vec3 nearTop(c.x + 2.6f, c.y + std::sqrt(9 - 2.6f * 2.6f) - wall * 0.3f, 0);
  EXPECT_TRUE(Near(At(Frame(), nearTop), color)) << "inside before it dies";
  zone->Die();
  Step(7);  // about half of its sink and fade
  const Image dying = Frame();
  const Color mid = At(dying, BesideTheCar(c));
  EXPECT_GT(Distance(mid, arena().color), 0.1f) << "it still shows while it sinks";
  for (auto [got, a, b] : {std::tuple{mid.r, color.r, shadow.r}, {mid.g, color.g, shadow.g}, {mid.b, color.b, shadow.b}})
    EXPECT_TRUE(got >= std::min(a, b) - 0.02f && got <= std::max(a, b) + 0.02f) << got << " between " << a << " and " << b;
  EXPECT_GT(Distance(mid, color), 0.03f) << "its colour has moved towards its shadow colour";
  EXPECT_TRUE(Near(At(dying, nearTop), arena().color)) << "sliding down, its upper edge has moved below that point";

  StepSeconds(0.3f);
  const Image gone = Frame();

  EXPECT_TRUE(Near(At(gone, BesideTheCar(c)), arena().color)) << "gone after its sink";
  EXPECT_TRUE(Near(At(gone, {c.x, c.y - 3 - wall * 0.5f, 0}), arena().color)) << "and its side with it";
}

TEST_F(MatchPixelTest, VehiclesWearTheirOwnersColours) {
  const Vec2 c = OpenSpot();
  const Color red{0.9f, 0.2f, 0.2f, 1}, blue{0.2f, 0.35f, 0.9f, 1};
  Player* a = AddStillBotPlayer(c - Vec2(4, 0));
  Player* b = AddStillBotPlayer(c + Vec2(4, 0));
  a->SetColor(red);
  b->SetColor(blue);
  LookAt(c);
  const Image frame = Frame();
  for (auto [p, want] : {std::pair{a, red}, std::pair{b, blue}}) {
    const Vec3 at = p->transform().position();
    const Color roof = At(frame, {at.x, at.y - 0.15f, -0.86f});  // the car's roof, lit from above
    // The roof is the paint's colour in some light: the same direction in colour space.
    const Vec3 got(roof.r, roof.g, roof.b), paint(want.r, want.g, want.b);
    EXPECT_GT(glm::dot(glm::normalize(got), glm::normalize(paint)), 0.995f)
        << "roof (" << roof.r << ", " << roof.g << ", " << roof.b << ")";
  }
}

// Skins as the catalogue authors them: a patterned zone skin and a banded trail skin.
class SkinPixelTest : public MatchPixelTest {
public:
  // The next participant made wears these catalogue records (the rest: the defaults).
  void WearNext(const std::string& zone, const std::string& trail) {
    registry().playerTemplate = [make = registry().playerTemplate, zone, trail](Scene& s) {
      GameObject* o = make(s);
      o->GetComponent<UseSkin>()->choose = [zone, trail](UseSkin& u, bool) {
        InventoryManager& inv = *InventoryManager::instance;
        u.skin = inv.GetSkin("Classic");
        u.zoneSkin = inv.getZoneSkin(zone);
        u.trailSkin = inv.getTrailSkin(trail);
        u.emoji = inv.getEmoji("Star");
      };
      return o;
    };
  }
};

TEST_F(SkinPixelTest, APatternedZoneShowsItsTwoColoursInItsPattern) {
  WearNext("Checkers", "Plain");
  const Vec2 c = OpenSpot();
  Zone* zone = AddStillBot(c);
  GrowTo(zone, 12);
  LookAt(c);
  const Image frame = Frame();
  const ZoneSkin& skin = *InventoryManager::instance->getZoneSkin("Checkers");
  const Color light = GameExtension::ConvertHexStringToColor("FAFAFA"), dark = GameExtension::ConvertHexStringToColor("37474F");
  ASSERT_EQ(zone->Renderer()->material, skin.zoneMaterial);
  // A square of the checks is 75 / 32 arena units wide (16 tiles of two squares a texture);
  // sample the middles of four squares meeting at a corner of the pattern inside the
  // territory, clear of the car and its shadow.
  const float square = 75.0f / 32;
  Vec2 corner(0, 0);
  float best = 1e9f;
  for (int i = -3; i <= 3; ++i)
    for (int j = -3; j <= 3; ++j) {
      const Vec2 at(std::round(c.x / square + float(i)) * square, std::round(c.y / square + float(j)) * square);
      const float d = glm::length(at - (c + Vec2(-5, 4)));
      if (d < best) best = d, corner = at;
    }
  const auto sample = [&](float i, float j) { return At(frame, Vec3(corner + Vec2(i, j) * square * 0.5f, 0)); };
  const Color a = sample(1, 1), b = sample(-1, 1), d = sample(1, -1), e = sample(-1, -1);
  EXPECT_TRUE(Near(a, e, 6 / 255.0f)) << "squares across a corner match";
  EXPECT_TRUE(Near(b, d, 6 / 255.0f));
  EXPECT_TRUE((Near(a, light, 8 / 255.0f) && Near(b, dark, 8 / 255.0f)) || (Near(a, dark, 8 / 255.0f) && Near(b, light, 8 / 255.0f)))
      << "the authored colours, not the territory's: (" << a.r << ", " << a.g << ", " << a.b << ") and (" << b.r << ", "
      << b.g << ", " << b.b << ")";
}

TEST_F(SkinPixelTest, ABandedTrailShowsItsBandsInTurnAtHalfOpacity) {
  WearNext("Plain", "Siren");  // blue and red, 2 units each
  const Vec2 c = OpenSpot();
  Player* bot = AddStillBotPlayer(c);
  const Vec2 from = c + Vec2(4.5f, -1);
  SetTrail(bot, StraightTrail(from, 16));
  LookAt(from + Vec2(4, 0));
  const Image frame = Frame();
  const Color ground = arena().color;
  const Color blue = GameExtension::ConvertHexStringToColor("2962FF"), red = GameExtension::ConvertHexStringToColor("FF1744");
  struct Case {
    float along;
    Color band;
  };
  for (const Case& k : {Case{1.0f, blue}, Case{3.0f, red}, Case{5.0f, blue}, Case{7.0f, red}}) {
    SCOPED_TRACE(testing::Message() << k.along << " along the trail");
    EXPECT_TRUE(Near(At(frame, Vec3(from + Vec2(k.along, 0), 0)), Mix(k.band, ground, 0.5f), 8 / 255.0f));
  }
}

// The worst case of the render budget: every participant in view in a skin of its own, trails
// drawn and emojis showing, the HUD over them.
TEST_F(SkinPixelTest, TwentyFiveDifferentlySkinnedParticipantsStayWithinTheDrawCallBudget) {
  InventoryManager& inv = *InventoryManager::instance;
  const SkinParameter& all = *inv.skinParameter;
  std::vector<const ZoneSkin*> zones;
  for (const ZoneSkin& z : all.zoneMaterials)
    if (z.id != "Random") zones.push_back(&z);
  int next = 1;  // the human wears the first of each kind
  registry().playerTemplate = [make = registry().playerTemplate, &all, &zones, &next](Scene& s) {
    GameObject* o = make(s);
    o->GetComponent<UseSkin>()->choose = [&all, &zones, k = next++](UseSkin& u, bool) {
      u.skin = &all.skins[size_t(k) % all.skins.size()];
      u.zoneSkin = zones[size_t(k) % zones.size()];
      u.trailSkin = &all.trailMaterials[size_t(k) % all.trailMaterials.size()];
      u.emoji = &all.emojiSkin[size_t(k) % all.emojiSkin.size()];
    };
    return o;
  };
  const Vec2 c = OpenSpot();
  std::set<std::string> cars, zoneIds, trails;
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5 && next < 25; ++col) {
      Player* bot = AddStillBotPlayer(c + Vec2(-9.0f + 4.5f * float(col), -4.0f + 5.0f * float(row)));
      SetTrail(bot, StraightTrail(bot->PlayerZone()->Offset + Vec2(1, -3.2f), 6));
      if (bot->playerEmoji) bot->playerEmoji->SetActive(true);
      const UseSkin* looks = bot->gameObject().GetComponent<UseSkin>();
      cars.insert(looks->skin->id);
      zoneIds.insert(looks->zoneSkin->id);
      trails.insert(looks->trailSkin->id);
    }
  ASSERT_EQ(cars.size(), 24u);
  ASSERT_GE(zoneIds.size(), 14u);
  ASSERT_GE(trails.size(), 12u);
  if (GameObject* ui = scene->Find("UICamera")) ui->SetActive(true);
  LookAt(c + Vec2(0, 6));
  Frame();
  const RenderStats& stats = render->stats();
  EXPECT_LE(stats.drawCalls, 60);
  RecordProperty("draw_calls", stats.drawCalls);
  EXPECT_GT(stats.drawCalls, 20) << "the participants are in view";
}
