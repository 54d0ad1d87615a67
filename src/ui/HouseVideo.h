// HouseVideo: the game's own full-screen advertisement, played where no ad network reaches
// (desktop, browser): a short animated spot for a game feature, a countdown to the reward,
// and a close button once the video may be closed. It only draws what it is told (Present,
// once a frame, from the ad platform's state); the close button calls onClose.
// Names: "HouseVideo" ("HouseVideoTitle", "HouseVideoCountdown", "HouseVideoClose",
// "HouseVideoCar", "HouseVideoLand").
#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class RectTransform;
class Text;
class UIImage;

class HouseVideo : public Component {
public:
  static HouseVideo* api() { return _api; }
  static constexpr float kLoopSeconds = 4;  // one lap of the car round its new land

  Ref<GameObject> panel;
  Ref<Text> countdown;
  Ref<Button> btnClose;
  Ref<RectTransform> car, land;
  std::function<void()> onClose;

  // secondsPlayed since the spot opened; secondsLeft until the reward (0: earned), or for an
  // interstitial (rewarded false) until the spot ends.
  void Present(bool visible, float secondsPlayed, float secondsLeft, bool canClose, bool rewarded = true);
  static HouseVideo* Build(RectTransform& top);  // hidden, on the always-shown group

  void Awake() override { _api = this; }
  void OnDestroy() override {
    if (_api == this) _api = nullptr;
  }

private:
  static inline HouseVideo* _api = nullptr;
};
