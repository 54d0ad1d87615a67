// HomeSkinPreview: the home screen's skins corner: the selected car turning (its picture drawn
// from the model), arrows through the owned cars (the inventory's preSkin and nextSkin), the
// icons of the zone and trail in use, the skins button with its dot, and the menu it opens.
// The hub drives it (UIManager::DisplayHomeSelectedSkin, showHomeSkin ...).
#pragma once

#include <memory>
#include <string>

#include "looks/TurningCar.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;
class Texture;
class UIImage;

class HomeSkinPreview : public Component {
public:
  Ref<GameObject> SkinContainer;  // the preview group (car, arrows, zone and trail icons)
  Ref<UIImage> carPicture, imgZone, imgTrail;
  Ref<Button> btnPre, btnNext;
  Ref<GameObject> SkinMenu, SkinButton, SkinButtonNotif, CoinsCounterContainer;
  std::string shownCar;  // id of the car the preview shows

  void Start() override;
  void Update() override;

  void DisplayHomeSelectedSkin();  // the selected car, from the start of its turn
  void showHomeZoneUsing();
  void showHomeTrailUsing();
  void UpdateHomeCubeColor();      // the paint follows the player's colour
  void show(bool shown);
  void ShowSkins();
  void HideSkin();
  void SetNotif(bool on);

private:
  TurningCar _car;
};
