// MiniMapView: the small map of the match — the arena's ground, every territory in its colour
// and every participant as a dot — drawn again four times a game second while shown.
#pragma once

#include <memory>

#include "platform/render/Image.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Texture;
class UIImage;

class MiniMapView : public Component {
public:
  static constexpr int kPixels = 160;
  static constexpr double kRefreshSeconds = 0.25;  // game time
  Ref<UIImage> image;

  void OnEnable() override { Draw(); }
  void Update() override;
  void Draw();
  const Image& picture() const { return _picture; }

private:
  Image _picture;
  double _drawnAt = -1;
};
