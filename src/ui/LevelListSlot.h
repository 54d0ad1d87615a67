// LevelListSlot: one map of the map list — its icon (or the photograph of the best match on
// it), the best share as text and bar, the crown at 100 %, the marker of the share that
// unlocks the next map, or what it takes to unlock it. Pressing it plays the map.
//
// - The bar is 307 canvas units wide centred at 0: the marker sits at (unlock value + 1) %.
// - A saved photograph that is missing or unreadable leaves the icon showing.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;
class RectTransform;
class Text;
class Texture;
class UIImage;
struct MapDatas;

class LevelListSlot : public Component {
public:
  static constexpr float kBarWidth = 307;  // canvas units

  const MapDatas* Level = nullptr;
  int Index = 0;
  Ref<Button> button;
  Ref<UIImage> Icon, IconBest, BestBarFill, BestBarShadow, Crowns;
  Ref<Text> BestText, TextUnlock, TextUnlockUnknow;
  Ref<GameObject> BestBarContainer;
  Ref<RectTransform> Limit;
  std::shared_ptr<Texture> iconTexture;  // drawn from the outline

  void SetData();
  void UpdateData();
  void SelectLevel();
  static std::string ScreenshotFileName(int order) { return "MapsScreenshot_" + std::to_string(order) + ".png"; }
};
