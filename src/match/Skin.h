// Skin: the marker every car model carries. It names the car record the model shows, the
// colours authored with the model, and the renderers that take the owner's colour. Shop and
// reward previews also swap the model's materials through it.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "match/SkinParameter.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Material;
class Renderer;

class Skin : public Component {
public:
  SkinParameter::Skin skinData;                // the car record shown
  Color ZoneColor, ZoneShadowColor, ScoreColor, ExplosionColor;  // authored with the model
  std::vector<Ref<Renderer>> Renderers;        // the model's renderers, authored with it

  void initSkinData(const SkinParameter::Skin& data) { skinData = data; }
  // The material of a skin the player does not own yet, in previews: a dark silhouette.
  static const std::shared_ptr<Material>& LockedSkinMaterial();

  void RegisterMaterials();     // remembers each renderer's current material
  void Darken();                // every renderer takes LockedSkinMaterial
  void Recolor();               // puts the remembered materials back
  void SetColor(Color color);   // the remembered materials again, each copied in `color`

private:
  std::vector<std::pair<Ref<Renderer>, std::shared_ptr<Material>>> materials;
};
