// Looks: the built-in skins a participant wears, the colours that follow from its territory,
// the player's colour slot, and the skin catalogue's reading.
#include <algorithm>

#include "MatchFixture.h"
#include "match/ColorManager.h"
#include "match/MatchStats.h"
#include "match/PlayerName.h"
#include "match/PoolManager.h"
#include "match/Skin.h"
#include "match/SkinParameter.h"
#include "match/UseSkin.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"

namespace {
using LooksTest = MatchFixture;

Color Rgb(Color c, float a) { return {c.r, c.g, c.b, a}; }

TEST_F(LooksTest, EveryoneWearsTheDefaultSkinsInItsTerritorysColour) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Player* bot = AddStillBotPlayer({-40, 0});
  const UseSkin* looks = bot->gameObject().GetComponent<UseSkin>();
  ASSERT_TRUE(looks && looks->skin && looks->zoneSkin && looks->trailSkin && looks->emoji);

  for (Player* p : {human, bot}) {
    Zone* zone = p->PlayerZone();
    EXPECT_EQ(p->SkinId, "Classic");
    EXPECT_EQ(p->zoneSkinID, "Plain");
    ASSERT_TRUE(p->Skin);
    const Skin* car = p->Skin->GetComponent<Skin>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Renderers.front()->propertyBlock().GetColor("_Color"), zone->color);
    EXPECT_EQ(zone->Renderer()->material, looks->zoneSkin->zoneMaterial) << "one shared material";
    EXPECT_EQ(zone->Renderer()->drawOrder, 3002);
    EXPECT_EQ(zone->Renderer()->propertyBlock().GetColor("_Color"), zone->color) << "the default zone is tinted";
    EXPECT_EQ(zone->ShadowColor, car->ZoneShadowColor);
    EXPECT_EQ(zone->ScoreColor, car->ZoneShadowColor);
    EXPECT_EQ(zone->zoneBorderColor, zone->color) << "the default zone's border takes its colour";
    EXPECT_EQ(p->TrailLine()->material, looks->trailSkin->trailMaterial);
    EXPECT_EQ(p->TrailLine()->startColor, Rgb(zone->color, 0.5f)) << "half transparent";
    EXPECT_EQ(p->BurningLine()->endColor, Rgb(zone->color, 0.5f));
    EXPECT_EQ(p->ExplosionColor(), zone->color);
    EXPECT_TRUE(p->playerEmoji) << "under the name label, shown on touching another's trail";
  }
  EXPECT_FLOAT_EQ(human->_baseSpeed, game->PlayerSpeed) << "the classic car has no speed bonus";
  EXPECT_EQ(human->playerName->txtPlayerName->text, human->PlayerName);
  EXPECT_EQ(bot->gameObject().name, "Player_" + bot->PlayerName);
}

TEST_F(LooksTest, ADeadParticipantExplodesInItsColour) {
  Player* killer = AddStillBotPlayer({40, 0});
  Player* bot = AddStillBotPlayer({-40, 0});
  const Color color = bot->PlayerZone()->color;
  bot->_killer = killer;
  bot->Die();
  std::vector<ParticleSystem*> bursts;  // of the pool's objects in use
  for (Transform* pooled : PoolManager::Instance->transform().children())
    if (pooled->gameObject().activeSelf())
      if (auto* burst = pooled->gameObject().GetComponent<ParticleSystem>()) bursts.push_back(burst);
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_TRUE(bursts[0]->isPlaying());
  EXPECT_EQ(bursts[0]->propertyBlock().GetColor("_Color"), color);
  EXPECT_EQ(bursts[0]->colorOverLifetime.Evaluate(0.5f).a, 1.0f);
  EXPECT_EQ(bursts[0]->colorOverLifetime.Evaluate(1).a, 0.0f) << "fades out at the end";
  const Vec3 at = bursts[0]->transform().position();
  EXPECT_EQ(Vec2(at.x, at.y), Vec2(-40, 0));
}

TEST_F(LooksTest, ThePlayersColourSlotIsTakenFromWhoeverWearsIt) {
  Player* a = AddStillBotPlayer({-40, 0});
  Player* b = AddStillBotPlayer({40, 0});
  ColorManager& palette = *ColorManager::Instance;
  const int slot = a->PlayerZone()->IndexColor;
  ASSERT_NE(slot, b->PlayerZone()->IndexColor);
  const int deaths = MatchStats::deaths;
  EXPECT_EQ(palette.SetPlayerSpecificColor(slot), slot);
  EXPECT_EQ(MatchStats::deaths, deaths + 1);
  EXPECT_FALSE(b->_isDead);
  const std::vector<int>& freeSlots = palette.colorsIndexAvailable;
  EXPECT_EQ(std::count(freeSlots.begin(), freeSlots.end(), slot), 0) << "the player's slot is not free";
}

TEST(SkinCatalogueTest, ReadsRecordsAndSurvivesBadDocuments) {
  const std::string doc = R"({
    "skins": [{"id": "Fast", "skinGo": "fast_car", "speedBonus": 20, "crownOffset": 0.5},
              {"id": "Plain", "defaultSkin": true, "skinGo": "missing"}],
    "zoneMaterials": [{"id": "Lava", "isChangeColor": false, "zoneBorderColor": "FF0000",
                       "zoneMaterial": {"shader": "VertexColor", "color": "00FF00", "blend": "Additive"}}],
    "trailMaterials": "not a list"
  })";
  int asked = 0;
  const SkinParameter catalogue = SkinParameter::FromJson(doc, [&](const std::string& name) -> Template {
    ++asked;
    if (name == "fast_car") return [](Scene& s) { return s.CreateObject("Fast"); };
    return {};
  });
  ASSERT_EQ(catalogue.skins.size(), 2u);
  EXPECT_FLOAT_EQ(catalogue.skins[0].speedBonus, 20);
  EXPECT_FLOAT_EQ(catalogue.skins[0].crownOffset, 0.5f);
  EXPECT_TRUE(catalogue.skins[0].skinGo);
  EXPECT_FALSE(catalogue.skins[1].skinGo) << "an unknown template name leaves it empty";
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(SkinParameter::DefaultOf(catalogue.skins)->id, "Plain");
  ASSERT_EQ(catalogue.zoneMaterials.size(), 1u);
  EXPECT_EQ(SkinParameter::DefaultOf(catalogue.zoneMaterials)->id, "Lava") << "without a default, the first";
  EXPECT_EQ(catalogue.zoneMaterials[0].zoneBorderColor, (Color{1, 0, 0, 1}));
  ASSERT_TRUE(catalogue.zoneMaterials[0].zoneMaterial);
  EXPECT_EQ(catalogue.zoneMaterials[0].zoneMaterial->shader, ShaderKind::VertexColor);
  EXPECT_EQ(catalogue.zoneMaterials[0].zoneMaterial->blend, BlendMode::Additive);
  EXPECT_TRUE(catalogue.trailMaterials.empty());
  EXPECT_EQ(SkinParameter::DefaultOf(catalogue.trailMaterials), nullptr);

  EXPECT_TRUE(SkinParameter::FromJson("{not json", {}).skins.empty());

  // Numbers a field cannot hold keep the default instead of wrapping or overflowing.
  const SkinParameter odd = SkinParameter::FromJson(
      R"({"skins": [{"price": 3e9, "speedBonus": 1e300, "crownOffset": -2.5}, {"price": -2147483648.0}]})", {});
  ASSERT_EQ(odd.skins.size(), 2u);
  EXPECT_EQ(odd.skins[0].price, 0);
  EXPECT_EQ(odd.skins[0].speedBonus, 0.0f);
  EXPECT_EQ(odd.skins[0].crownOffset, -2.5f);
  EXPECT_EQ(odd.skins[1].price, -2147483647 - 1);
}
}  // namespace
