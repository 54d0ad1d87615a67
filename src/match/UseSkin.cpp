/*
 * Picks the four records a participant wears, then builds and colours what shows them. Apply does
 * the work in one pass: the car model and the emoji effect are instantiated from the records'
 * templates, the materials go onto renderers the territory and trail already have, and the colours
 * follow. OnDestroy hands the records back through the callback.
 */
#include "match/UseSkin.h"

#include "match/Player.h"
#include "match/Skin.h"
#include "match/Zone.h"
#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace {
constexpr int kZoneDrawOrder = 3002;
const Vec3 kEmojiPosition{0, 1.2f, 0};  // above the name, label units
constexpr float kEmojiScale = 2;
}  // namespace

void UseSkin::Awake() {
  if (!player) player = gameObject().GetComponent<Player>();
}

void UseSkin::OnDestroy() {
  // Cleared after the call, so the same records cannot be handed back twice.
  if (release) release(*this);
  release = nullptr;
}

// Missing pieces stop the work at different points. Without a car record or template nothing is
// built; without a Skin marker the model stays in the scene, but the territory, the trail and
// p->Skin are left untouched.
void UseSkin::Apply() {
  Player* p = player.get();
  if (!p) return;
  wornByBot = p->IsIA;
  if (choose) {
    choose(*this, p->IsIA);
  } else if (catalogue) {
    skin = SkinParameter::DefaultOf(catalogue->skins);
    zoneSkin = SkinParameter::DefaultOf(catalogue->zoneMaterials);
    trailSkin = SkinParameter::DefaultOf(catalogue->trailMaterials);
    emoji = SkinParameter::DefaultOf(catalogue->emojiSkin);
  }
  p->zoneSkinID = zoneSkin ? zoneSkin->id : "";
  if (!skin || !skin->skinGo) return;

  GameObject* model = scene().Instantiate(skin->skinGo, SkinContainer ? &SkinContainer->transform() : &transform());
  if (!model) return;

  if (emoji && emoji->mainEmoji && p->_playerNameObject) {
    if (GameObject* fx = scene().Instantiate(emoji->mainEmoji, &p->_playerNameObject->transform())) {
      fx->SetActive(false);
      fx->transform().localPosition = kEmojiPosition;
      fx->transform().localScale = Vec3(kEmojiScale);
      p->playerEmoji = fx;
    }
  }

  Skin* marker = model->GetComponentInChildren<Skin>(true);
  if (!marker) {
    Log::Error("SKINS", "car model '" + skin->skinGoName + "' has no Skin component: give every car model one");
    return;
  }

  Zone* zone = p->PlayerZone();
  if (zone && zoneSkin) {
    if (MeshRenderer* r = zone->Renderer()) {
      r->material = zoneSkin->zoneMaterial;
      r->drawOrder = kZoneDrawOrder;
    }
    // Only the plain default material is tinted with the territory's own colour.
    zone->isZoneCanChangeCorlor = zoneSkin->defaultSkin;
    zone->refreshBotZone();  // the other skins drop the tint the territory was made with
    zone->setZoneBorderColor(zoneSkin->isChangeColor ? zone->color : zoneSkin->zoneBorderColor);
  }
  // Replaces the palette colours RegisterZone gave the territory, so Zone::Die fades to the shade
  // set by the car.
  if (zone) zone->ScoreColor = zone->ShadowColor = marker->ZoneShadowColor;

  if (trailSkin)
    for (LineRenderer* line : {p->TrailLine(), p->BurningLine()})
      if (line) {
        line->material = trailSkin->trailMaterial;
        line->bands = trailSkin->bands;
        line->bandLength = trailSkin->bandLength;
      }

  p->Skin = model;
  if (!p->IsIA) model->SetActive(false);  // the drop-in shows it
  if (zone) p->SetColor(zone->color);
  p->SkinId = skin->id;
}
