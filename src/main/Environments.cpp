/*
 * Keeps one table of looks and paints the chosen one onto the scene as it stands. Apply looks a
 * name up, remembers the entry as the current look, then pushes its colours to the arena, the
 * shared materials and the participants' dust, and its obstacles to the game controller. Picture
 * and ObstacleTemplates read the same table without changing the current look. An unknown name
 * gets the first entry, so snow has to stay first.
 */
#include "main/Environments.h"

#include <cmath>

#include "game/GameManager.h"
#include "main/Cameras.h"
#include "looks/Effects.h"
#include "looks/Props.h"
#include "main/Weather.h"
#include "match/Player.h"
#include "match/Playground.h"
#include "match/ZoneManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace {
// Built on first use and not changed afterwards, so references returned by Find and the pointer in
// g_current stay valid for the rest of the run.
const std::vector<EnvironmentLook>& AllLooks() {
  static const std::vector<EnvironmentLook> looks = {
      {"snow",
       {0.92f, 0.95f, 0.99f, 1},
       {0.56f, 0.68f, 0.82f, 1},
       {0.30f, 0.50f, 0.74f, 1},
       {0.96f, 0.98f, 1.0f, 0.85f},
       {{0.88f, 0.92f, 0.98f, 1}, {0.86f, 0.90f, 0.97f, 1}, {1, 1, 1, 1}},
       {ObstacleKind::SnowPine, ObstacleKind::SnowMan, ObstacleKind::SnowIce}},
      {"desert",
       {0.97f, 0.88f, 0.68f, 1},
       {0.80f, 0.60f, 0.40f, 1},
       {0.93f, 0.66f, 0.42f, 1},
       {0.90f, 0.78f, 0.56f, 0.8f},
       {{0.92f, 0.80f, 0.58f, 1}, {0.88f, 0.74f, 0.54f, 1}, {0.80f, 0.68f, 0.52f, 1}},
       {ObstacleKind::DesertCactus, ObstacleKind::DesertMesa, ObstacleKind::DesertBarrel}},
      {"meadow",
       {0.74f, 0.89f, 0.55f, 1},
       {0.44f, 0.63f, 0.33f, 1},
       {0.36f, 0.70f, 0.86f, 1},
       {0.86f, 0.84f, 0.70f, 0.75f},
       {{0.64f, 0.82f, 0.46f, 1}, {0.68f, 0.85f, 0.50f, 1}, {1.0f, 0.96f, 0.70f, 1}, {1.0f, 0.80f, 0.86f, 1}},
       {ObstacleKind::MeadowTree, ObstacleKind::MeadowBush, ObstacleKind::MeadowRock}},
  };
  return looks;
}

// Points into the static table, so nothing has to free it; null until the first Apply.
const EnvironmentLook* g_current = nullptr;

void Paint(MeshRenderer* r, Color c) {
  if (r) r->SetFlatColor(c);
}
}  // namespace

namespace Environments {
const EnvironmentLook& Find(const std::string& name) {
  for (const EnvironmentLook& look : AllLooks())
    if (look.name == name) return look;
  return AllLooks().front();
}

const EnvironmentLook& Current() { return g_current ? *g_current : AllLooks().front(); }

std::string KeyOf(EnvironmentType e) {
  switch (e) {
    case EnvironmentType::Desert: return "desert";
    case EnvironmentType::Meadow: return "meadow";
    default: return "snow";
  }
}

// The arena, the registry and the game controller are each checked for null, so whichever is
// absent is skipped. The shared materials and the weather are set regardless.
void Apply(const std::string& name) {
  const EnvironmentLook& look = Find(name);
  g_current = &look;
  Effects::SetDustColor(look.dust);

  if (Playground* arena = Playground::Instance) {
    // The arena paints itself when it rebuilds; paint the live ground and shadow now as well.
    arena->color = look.ground;
    arena->ShadowColor = look.groundShadow;
    Paint(arena->gameObject().GetComponent<MeshRenderer>(), look.ground);
    // A rebuild leaves the old copy until the end of the frame: paint every copy.
    for (Transform* child : arena->transform().children())
      if (child->gameObject().name == "shadow") Paint(child->gameObject().GetComponent<MeshRenderer>(), look.groundShadow);
  }
  Cameras::BackgroundMaterial()->color = look.background;
  Cameras::BackgroundMaterial()->colorConstant = look.background;
  Props::TrailMaskMaterial()->color = look.ground;
  Weather::Apply(look.name);
  // Every participant's own effect: the dust behind it takes the new ground's colour.
  if (ZoneManager* registry = ZoneManager::instance)
    for (Player* p : registry->Players())
      if (ParticleSystem* dust = p->runningParticle.get()) dust->startColor = look.dust;

  if (GameManager* game = GameManager::api()) game->lstObstacle = ObstacleTemplates(name);
}

std::shared_ptr<Texture> Picture(const std::string& name) {
  const EnvironmentLook& look = Find(name);
  constexpr int kSize = 128;
  Image image(kSize, kSize, look.background);
  const float c = (kSize - 1) / 2.0f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float d = std::hypot(float(x) - c, float(y) - c);
      // With 128 pixels the ground disc reaches 53.76 pixels from the centre and the shadow rim
      // 58.88, a ring about five pixels wide. Pixels beyond it keep the background the image was
      // filled with.
      if (d < kSize * 0.42f) {
        // Marks of the ground's decoration scattered on a fixed pattern.
        const size_t mark = size_t((x * 7 + y * 13) / 9) % 23;
        // A mark needs both a low pattern number and a matching 9-pixel tile. At x=54, y=36 the
        // number is 846 / 9 = 94, and 94 % 23 = 2, the third colour; the tiles 6 + 4 = 10 divide
        // by 5, so it is painted.
        image.SetPixel(x, y, mark < look.decor.size() && (x / 9 + y / 9) % 5 == 0 ? look.decor[mark] : look.ground);
      } else if (d < kSize * 0.46f) {
        image.SetPixel(x, y, look.groundShadow);
      }
    }
  return std::make_shared<Texture>(std::move(image));
}

std::vector<Template> ObstacleTemplates(const std::string& name) {
  std::vector<Template> out;
  for (ObstacleKind kind : Find(name).obstacles) out.push_back(Props::ObstacleTemplate(kind));
  return out;
}
}  // namespace Environments
