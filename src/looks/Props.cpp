#include "looks/Props.h"

#include "looks/CarDesigns.h"
#include "looks/Effects.h"
#include "looks/Hover.h"
#include "looks/ModelRenderer.h"
#include "match/FollowTarget.h"
#include "match/Skin.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace {
constexpr float kCoinHeight = 0.85f;      // the coin's centre above the plane
constexpr float kCrownHeight = 0.0f;      // the crown object sits where its follow puts it
const Vec2 kTrailMaskSize{0.9f, 1.0f};    // along the travel (past the 0.5 spacing), across
const Color kZoneShadow{0.42f, 0.45f, 0.55f, 1};
}  // namespace

namespace Props {
GameObject* MakeVehicleModel(Scene& scene, VehicleKind kind) { return MakeCarModel(scene, Models::Vehicle(kind)); }

GameObject* MakeCarModel(Scene& scene, std::shared_ptr<const Model> model) {
  GameObject* o = scene.CreateObject("Car");
  auto* body = o->AddComponent<ModelRenderer>(std::move(model));
  auto* marker = o->AddComponent<Skin>();
  marker->Renderers = {body};
  // A territory's shadow colour (its death fade, its share feedback, its level bar) comes
  // from the car its owner drives: a cool grey that reads on every ground.
  marker->ZoneShadowColor = marker->ScoreColor = kZoneShadow;
  return o;
}

Template TemplateNamed(const std::string& name) {
  if (std::shared_ptr<const Model> car = CarDesigns::ModelOf(name))
    return [car](Scene& s) { return MakeCarModel(s, car); };
  for (int k = 0; k < int(EmojiKind::Count); ++k)
    if (name == std::string("emoji_") + EmojiName(EmojiKind(k))) return Effects::EmojiTemplate(EmojiKind(k));
  return {};
}

GameObject* MakeObstacle(Scene& scene, ObstacleKind kind) {
  GameObject* o = scene.CreateObject("Obstacle");
  o->tag = "Obstacle";
  auto* circle = o->AddComponent<CircleCollider2D>();
  circle->SetRadius(Models::ObstacleRadius(kind));
  circle->SetTrigger(true);
  GameObject* model = scene.CreateObject("Model", &o->transform());
  model->AddComponent<ModelRenderer>(Models::Obstacle(kind));
  return o;
}

Template ObstacleTemplate(ObstacleKind kind) {
  return [kind](Scene& s) { return MakeObstacle(s, kind); };
}

void AddCoinModel(Scene& scene, GameObject& coin) {
  GameObject* model = scene.CreateObject("Model", &coin.transform());
  model->transform().localPosition = {0, 0, -kCoinHeight};
  model->AddComponent<ModelRenderer>(Models::Coin());
  model->AddComponent<Hover>()->degreesPerSecond = 160;
}

GameObject* MakeCrown(Scene& scene) {
  GameObject* o = scene.CreateObject("Crown");
  o->AddComponent<FollowTarget>();
  GameObject* model = scene.CreateObject("Model", &o->transform());
  model->transform().localPosition = {0, 0, -kCrownHeight};
  model->AddComponent<ModelRenderer>(Models::Crown());
  auto* hover = model->AddComponent<Hover>();
  hover->degreesPerSecond = 60;
  hover->bobHeight = 0.1f;
  return o;
}

const std::shared_ptr<Material>& TrailMaskMaterial() {
  static const std::shared_ptr<Material> m = [] {
    auto material = std::make_shared<Material>(ShaderKind::Textured, Color{0.93f, 0.93f, 0.90f, 1});
    material->blend = BlendMode::Opaque;
    return material;
  }();
  return m;
}

GameObject* MakeTrailMask(Scene& scene) {
  // The match places the piece 1 behind the plane; the patch itself lies on the plane.
  GameObject* o = scene.CreateObject("TrailMask");
  GameObject* patch = scene.CreateObject("Patch", &o->transform());
  patch->transform().localPosition = {0, 0, -1};
  auto* sprite = patch->AddComponent<SpriteRenderer>();
  sprite->size = kTrailMaskSize;
  sprite->material = TrailMaskMaterial();
  sprite->drawOrder = kTrailMaskDrawOrder;
  return o;
}
}  // namespace Props
