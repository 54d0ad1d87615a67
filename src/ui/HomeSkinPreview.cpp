#include "ui/HomeSkinPreview.h"

#include <cmath>

#include "looks/CarDesigns.h"
#include "looks/ModelPicture.h"
#include "looks/SkinIcons.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "progression/InventoryManager.h"

namespace {
constexpr int kPicture = 256;  // pixels a side
constexpr float kRepaintDegrees = 3;

}  // namespace

void HomeSkinPreview::Start() {
  if (btnPre) btnPre->onClick.AddListener([this] {
    if (InventoryManager* inv = InventoryManager::instance) inv->preSkin(shownCar);
  });
  if (btnNext) btnNext->onClick.AddListener([this] {
    if (InventoryManager* inv = InventoryManager::instance) inv->nextSkin(shownCar);
  });
  DisplayHomeSelectedSkin();
  showHomeZoneUsing();
  showHomeTrailUsing();
}

void HomeSkinPreview::DisplayHomeSelectedSkin() {
  InventoryManager* inv = InventoryManager::instance;
  const SkinParameter::Skin* car = inv ? inv->GetCurrentSkin() : nullptr;
  shownCar = car ? car->id : "";
  _yaw = 0;
  Paint();
}

void HomeSkinPreview::UpdateHomeCubeColor() { Paint(); }

void HomeSkinPreview::Paint() {
  InventoryManager* inv = InventoryManager::instance;
  const SkinParameter::Skin* car = inv ? inv->GetSkin(shownCar) : nullptr;
  const std::shared_ptr<const Model> model = car ? CarDesigns::ModelOf(car->skinGoName) : nullptr;
  if (!model || !carPicture) return;
  ModelPicture().Draw(*model, _yaw, SkinIcons::PlayerPaint(), kPicture, _image);
  if (!_texture)
    _texture = std::make_shared<Texture>(_image);
  else
    _texture->SetImage(_image);
  carPicture->texture = _texture;
  _paintedYaw = _yaw;
}

void HomeSkinPreview::Update() {
  if (!SkinContainer || !SkinContainer->activeInHierarchy()) return;
  _yaw = std::fmod(_yaw + kTurnDegreesPerSecond * Time::unscaledDeltaTime, 360.0f);
  if (std::abs(_yaw - _paintedYaw) >= kRepaintDegrees) Paint();
}

void HomeSkinPreview::showHomeZoneUsing() {
  InventoryManager* inv = InventoryManager::instance;
  if (const ZoneSkin* z = inv ? inv->getCurrentZoneSkin() : nullptr; z && imgZone) imgZone->texture = SkinIcons::Zone(*z, SkinIcons::PlayerPaint());
}

void HomeSkinPreview::showHomeTrailUsing() {
  InventoryManager* inv = InventoryManager::instance;
  if (const TrailSkin* t = inv ? inv->getCurrentTrailSkin() : nullptr; t && imgTrail)
    imgTrail->texture = SkinIcons::Trail(*t, SkinIcons::PlayerPaint());
}

void HomeSkinPreview::show(bool shown) {
  if (SkinContainer) SkinContainer->SetActive(shown);
}

void HomeSkinPreview::ShowSkins() {
  if (SkinMenu) SkinMenu->SetActive(true);
  for (const Ref<GameObject>* o : {&SkinButton, &SkinContainer, &CoinsCounterContainer})
    if (*o) (*o)->SetActive(false);
}

void HomeSkinPreview::HideSkin() {
  if (SkinMenu) SkinMenu->SetActive(false);
  for (const Ref<GameObject>* o : {&SkinButton, &SkinContainer, &CoinsCounterContainer})
    if (*o) (*o)->SetActive(true);
}

void HomeSkinPreview::SetNotif(bool on) {
  if (SkinButtonNotif) SkinButtonNotif->SetActive(on);
}
