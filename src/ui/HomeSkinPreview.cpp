#include "ui/HomeSkinPreview.h"

#include "looks/SkinIcons.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "progression/InventoryManager.h"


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
  if (car && _car.Show(car->skinGoName, SkinIcons::PlayerPaint()) && carPicture) carPicture->texture = _car.texture();
}

void HomeSkinPreview::UpdateHomeCubeColor() { _car.Repaint(SkinIcons::PlayerPaint()); }

void HomeSkinPreview::Update() {
  if (SkinContainer && SkinContainer->activeInHierarchy()) _car.Turn(Time::unscaledDeltaTime, SkinIcons::PlayerPaint());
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
