// Looks: the built-in skins a participant wears, the colours that follow from its territory,
// the player's colour slot, and the skin catalogue's reading.
#include <algorithm>
#include <string>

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

// Keeps the colour and replaces its alpha.
Color Rgb(Color c, float a) { return {c.r, c.g, c.b, a}; }

TEST_F(LooksTest, EveryoneWearsTheDefaultSkinsInItsTerritorysColour) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Player* bot = AddStillBotPlayer({-40, 0});
  const UseSkin* looks = bot->gameObject().GetComponent<UseSkin>();
  // All four parts must be there, as the loop below reads the zone and trail materials through
  // them.
  ASSERT_TRUE(looks && looks->skin && looks->zoneSkin && looks->trailSkin && looks->emoji);

  for (Player* p : {human, bot}) {
    Zone* zone = p->PlayerZone();
    EXPECT_EQ(p->SkinId, "Classic");
    EXPECT_EQ(p->zoneSkinID, "Plain");
    ASSERT_TRUE(p->Skin);
    const Skin* car = p->Skin->GetComponent<Skin>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Renderers.front()->propertyBlock().GetColor("_Color"), zone->color);
    // The bot's looks are compared with the human's zone too, so both must point to the same
    // material object. The tint therefore sits in each renderer's property block; written to the
    // material, it would colour every territory that uses it.
    EXPECT_EQ(zone->Renderer()->material, looks->zoneSkin->zoneMaterial) << "one shared material";
    EXPECT_EQ(zone->Renderer()->drawOrder, 3002);
    EXPECT_EQ(zone->Renderer()->propertyBlock().GetColor("_Color"), zone->color) << "the default zone is tinted";
    // The territory's shadow and score colours both come from the car, not from the territory's
    // own colour.
    EXPECT_EQ(zone->ShadowColor, car->ZoneShadowColor);
    EXPECT_EQ(zone->ScoreColor, car->ZoneShadowColor);
    EXPECT_EQ(zone->zoneBorderColor, zone->color) << "the default zone's border takes its colour";
    EXPECT_EQ(p->TrailLine()->material, looks->trailSkin->trailMaterial);
    EXPECT_EQ(p->TrailLine()->startColor, Rgb(zone->color, 0.5f)) << "half transparent";
    // The trail begins and the burning line ends in the same half transparent colour.
    EXPECT_EQ(p->BurningLine()->endColor, Rgb(zone->color, 0.5f));
    EXPECT_EQ(p->ExplosionColor(), zone->color);
    EXPECT_TRUE(p->playerEmoji) << "under the name label, shown on touching another's trail";
  }
  EXPECT_FLOAT_EQ(human->_baseSpeed, game->PlayerSpeed) << "the classic car has no speed bonus";
  EXPECT_EQ(human->playerName->txtPlayerName->text, human->PlayerName);
  EXPECT_EQ(bot->gameObject().name, "Player_" + bot->PlayerName);
}

// A car's speed bonus is a percentage of the human's base speed.
TEST_F(LooksTest, AFasterCarMovesTheHumanFaster) {
  // Only Play is called, not StartMatchAndLand, because the catalogue has to be replaced before
  // the first frame, when the human's creation steps read it.
  game->Play(false);
  Player* human = registry().myPlayer.get();
  ASSERT_NE(human, nullptr);
  UseSkin* looks = human->gameObject().GetComponent<UseSkin>();
  ASSERT_TRUE(looks && looks->catalogue);
  // The catalogue is shared, so the test changes a copy and leaves the one other participants use
  // as it was.
  auto faster = std::make_shared<SkinParameter>(*looks->catalogue);
  // Every car gets the bonus, so it does not matter which one the human wears.
  for (SkinParameter::Skin& car : faster->skins) car.speedBonus = 20;
  looks->catalogue = faster;
  Step(1);  // its creation steps
  // A bonus of 20 means 1 + 20 / 100 = 1.2 times the base speed.
  EXPECT_NEAR(human->_baseSpeed, game->PlayerSpeed * 1.2f, 1e-4f);
  StepSeconds(1.3f);
  // Stops the car after the drop-in, so the speed read below comes from the single step that
  // follows.
  Freeze(human);
  human->_started = true;
  Step(1);
  EXPECT_NEAR(glm::length(human->gameObject().GetComponent<Rigidbody2D>()->velocity), game->PlayerSpeed * 1.2f, 1e-3f);
}

// The human's name label waits for its drop-in half a second after the start; a bot's shows at once.
TEST_F(LooksTest, TheHumansNameShowsWithItsDropIn) {
  Player* bot = AddStillBotPlayer({-40, 0});
  EXPECT_TRUE(bot->_playerNameObject->activeSelf());
  game->Play(false);
  // Two frames are enough to create the label and far too short for the half second it waits.
  Step(2);
  Player* human = registry().myPlayer.get();
  ASSERT_TRUE(human && human->_playerNameObject);
  EXPECT_FALSE(human->_playerNameObject->activeSelf());
  StepSeconds(0.6f);
  EXPECT_TRUE(human->_playerNameObject->activeSelf());
}

TEST_F(LooksTest, ADeadParticipantExplodesInItsColour) {
  Player* killer = AddStillBotPlayer({40, 0});
  Player* bot = AddStillBotPlayer({-40, 0});
  const Color color = bot->PlayerZone()->color;
  bot->_killer = killer;
  bot->Die();
  std::vector<ParticleSystem*> bursts;  // of the pool's objects in use
  // Objects waiting in the pool are inactive children of it, so only active ones belong to this
  // death. No frame runs after Die, which means the burst is caught at its very start.
  for (Transform* pooled : PoolManager::Instance->transform().children())
    if (pooled->gameObject().activeSelf())
      if (auto* burst = pooled->gameObject().GetComponent<ParticleSystem>()) bursts.push_back(burst);
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_TRUE(bursts[0]->isPlaying());
  EXPECT_EQ(bursts[0]->propertyBlock().GetColor("_Color"), color);
  EXPECT_EQ(bursts[0]->colorOverLifetime.Evaluate(0.5f).a, 1.0f);
  EXPECT_EQ(bursts[0]->colorOverLifetime.Evaluate(1).a, 0.0f) << "fades out at the end";
  const Vec3 at = bursts[0]->transform().position();
  // Only x and y are compared; the burst's depth is left open.
  EXPECT_EQ(Vec2(at.x, at.y), Vec2(-40, 0));
}

TEST_F(LooksTest, ThePlayersColourSlotIsTakenFromWhoeverWearsIt) {
  Player* a = AddStillBotPlayer({-40, 0});
  Player* b = AddStillBotPlayer({40, 0});
  ColorManager& palette = *ColorManager::Instance;
  const int slot = a->PlayerZone()->IndexColor;
  // The two bots must differ in colour, otherwise taking the slot would hit both and the check on
  // b would mean nothing.
  ASSERT_NE(slot, b->PlayerZone()->IndexColor);
  // Deaths are compared with the count from before, so only those caused by this call matter.
  const int deaths = MatchStats::deaths;
  EXPECT_EQ(palette.SetPlayerSpecificColor(slot), slot);
  EXPECT_EQ(MatchStats::deaths, deaths + 1);
  EXPECT_FALSE(b->_isDead);
  const std::vector<int>& freeSlots = palette.colorsIndexAvailable;
  // The wearer's death must not leave the slot among the free ones, or a later participant could
  // draw the player's colour.
  EXPECT_EQ(std::count(freeSlots.begin(), freeSlots.end(), slot), 0) << "the player's slot is not free";
}

// Every slot is handed out once until it is given back; with none free, slot 0 is shared.
TEST_F(LooksTest, ColourSlotsAreHandedOutOnceUntilGivenBack) {
  ColorManager& palette = *ColorManager::Instance;
  // Makes all slots free again, including any the scene has already handed out.
  palette.reFreshColor();
  std::vector<int> taken;
  for (int i = 0; i < ColorManager::kSlotCount; ++i) taken.push_back(palette.GetRandomColorIndex());
  // Slots come in random order, so they are sorted before being compared with the full list.
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(taken, palette.GetPossibleColorIndexes()) << "each slot once";
  EXPECT_EQ(palette.GetRandomColorIndex(), 0) << "none free";

  // The list is empty at this point. Giving 7 back twice adds it once, and -1 and kSlotCount, just
  // outside either end, add nothing.
  palette.DeregisterColorIndex(7);
  palette.DeregisterColorIndex(7);
  palette.DeregisterColorIndex(-1);
  palette.DeregisterColorIndex(ColorManager::kSlotCount);
  EXPECT_EQ(palette.colorsIndexAvailable, std::vector<int>{7}) << "given back once; out-of-range slots ignored";
  EXPECT_EQ(palette.GetRandomColorIndex(), 7);
  // 7 was the only free slot, so the next draw falls back to 0 again.
  EXPECT_EQ(palette.GetRandomColorIndex(), 0);

  // The player's slot: a new choice gives the old one back; a chosen slot is clamped.
  palette.reFreshColor();
  palette.SetPlayerSpecificColor(3);
  palette.SetPlayerSpecificColor(5);
  const std::vector<int>& freeSlots = palette.colorsIndexAvailable;
  // Exactly one entry: the old slot is back in the list and not doubled.
  EXPECT_EQ(std::count(freeSlots.begin(), freeSlots.end(), 3), 1);
  EXPECT_EQ(std::count(freeSlots.begin(), freeSlots.end(), 5), 0);
  // There are 25 slots, so 99 becomes 24.
  EXPECT_EQ(palette.SetPlayerSpecificColor(99), ColorManager::kSlotCount - 1);
  EXPECT_EQ(palette.PlayerColorIndex(), ColorManager::kSlotCount - 1);
}

// The palette's slots as the game's art defines them: fill (the shadow equals it) and score.
TEST(PaletteTest, EverySlotHasItsFillShadowAndScoreColour) {
  // The position in the table is the slot number, so the order matters. Each pair is fill and
  // score; from slot 13 on the two are equal. A missing entry would leave null pointers that the
  // reader below cannot take.
  const std::pair<const char*, const char*> kSlots[ColorManager::kSlotCount] = {
      {"3EA8FB", "2A70A8"}, {"AFE635", "789E23"}, {"0074A6", "004D6E"}, {"F08A0C", "C9582E"},
      {"A1887F", "A83127"}, {"B2FF59", "BF5876"}, {"E069DB", "994396"}, {"E54C99", "943163"},
      {"9B37E4", "6C24A1"}, {"FFCC00", "F08A0C"}, {"008B55", "005735"}, {"33CCCC", "2F8A8A"},
      {"3BD275", "26874B"}, {"A8AADD", "A8AADD"}, {"DDA8D8", "DDA8D8"}, {"B8DDA8", "B8DDA8"},
      {"DDAEA8", "DDAEA8"}, {"B39DDB", "B39DDB"}, {"EF5350", "EF5350"}, {"5C6BC0", "5C6BC0"},
      {"18FFFF", "18FFFF"}, {"69F0AE", "69F0AE"}, {"FFF9C4", "FFF9C4"}, {"E65100", "E65100"},
      {"90A4AE", "90A4AE"}};
  auto hex = [](const char* text) {
    const unsigned v = unsigned(std::stoul(text, nullptr, 16));
    // Takes the bytes from the top down: 3EA8FB gives 62, 168 and 251, divided by 255 about 0.243,
    // 0.659 and 0.984. Alpha is always 1.
    return Color{float(v >> 16 & 0xFF) / 255, float(v >> 8 & 0xFF) / 255, float(v & 0xFF) / 255, 1};
  };
  for (int slot = 0; slot < ColorManager::kSlotCount; ++slot) {
    const auto& [fill, score] = kSlots[slot];
    EXPECT_EQ(ColorManager::GetColorForIndex(slot), hex(fill)) << slot;
    EXPECT_EQ(ColorManager::GetShadowColorForIndex(slot), hex(fill)) << slot;
    EXPECT_EQ(ColorManager::GetScoreColorForIndex(slot), hex(score)) << slot;
  }
  // -3 is read as slot 0 and 99 as slot 24, so a bad index still gives a colour.
  EXPECT_EQ(ColorManager::GetScoreColorForIndex(-3), hex("2A70A8")) << "out of range: the nearest slot";
  EXPECT_EQ(ColorManager::GetColorForIndex(99), hex("90A4AE"));
}

TEST(SkinCatalogueTest, ReadsRecordsAndSurvivesBadDocuments) {
  // Good records stand next to a name that cannot be found and a list of the wrong type, to show
  // that one bad part does not cost the others.
  const std::string doc = R"({
    "skins": [{"id": "Fast", "skinGo": "fast_car", "speedBonus": 20, "crownOffset": 0.5},
              {"id": "Plain", "defaultSkin": true, "skinGo": "missing"}],
    "zoneMaterials": [{"id": "Lava", "isChangeColor": false, "zoneBorderColor": "FF0000",
                       "zoneMaterial": {"shader": "VertexColor", "color": "00FF00", "blend": "Additive"}}],
    "trailMaterials": "not a list"
  })";
  int asked = 0;
  // Turns a template name into a function that builds the object later; reading the catalogue only
  // asks for it and builds nothing.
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
  // One question for each skinGo, including the one that found nothing.
  EXPECT_EQ(asked, 2);
  // The marked record wins although it is second in the list.
  EXPECT_EQ(SkinParameter::DefaultOf(catalogue.skins)->id, "Plain");
  ASSERT_EQ(catalogue.zoneMaterials.size(), 1u);
  EXPECT_EQ(SkinParameter::DefaultOf(catalogue.zoneMaterials)->id, "Lava") << "without a default, the first";
  EXPECT_EQ(catalogue.zoneMaterials[0].zoneBorderColor, (Color{1, 0, 0, 1}));
  ASSERT_TRUE(catalogue.zoneMaterials[0].zoneMaterial);
  EXPECT_EQ(catalogue.zoneMaterials[0].zoneMaterial->shader, ShaderKind::VertexColor);
  EXPECT_EQ(catalogue.zoneMaterials[0].zoneMaterial->blend, BlendMode::Additive);
  EXPECT_TRUE(catalogue.trailMaterials.empty());
  // An empty list has no first record to fall back on, so callers have to expect null.
  EXPECT_EQ(SkinParameter::DefaultOf(catalogue.trailMaterials), nullptr);

  // Text that cannot be parsed gives an empty catalogue, not an exception. The lookup passed here
  // is empty too, so it must not be called.
  EXPECT_TRUE(SkinParameter::FromJson("{not json", {}).skins.empty());
}
}  // namespace
