// UnlockMapAlert: the pop-up that announces a newly won environment ("Desert Unlocked") with
// its picture; OK closes it and runs the caller's callback once.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;
class Text;
class Texture;
class UIImage;

class UnlockMapAlert : public Component {
public:
  static UnlockMapAlert* api() { return _api; }
  Ref<GameObject> panel;
  Ref<Text> txtMapName;
  Ref<Button> btnOk;
  Ref<UIImage> imgMap;
  std::vector<std::shared_ptr<Texture>> lstMapSprite;  // one a environment, value − 1
  std::function<void()> actionCallBack;

  void Awake() override { _api = this; }
  void OnDestroy() override;
  // `environment` is 1 (snow), 2 (desert) or 3 (meadow); `name` its name ("Desert").
  void show(int environment, const std::string& name, std::function<void()> callback);
  void closeUnlockMapAlert();

private:
  static inline UnlockMapAlert* _api = nullptr;
};
