// TurningCar: the picture of a car of the catalogue turning about its up axis, for the shop's
// large view and the home screen: drawn from the model (ModelPicture) into one reused image
// and texture, again each time the car has turned a few degrees.
#pragma once

#include <memory>
#include <string>

#include "looks/ModelPicture.h"

class Texture;

class TurningCar {
public:
  static constexpr float kDegreesPerSecond = 50;
  static constexpr float kRepaintDegrees = 3;
  static constexpr int kSize = 256;  // pixels a side

  // Shows the car of that template name from the start of its turn; false when none is known.
  bool Show(const std::string& carTemplate, Color paint);
  void Turn(float seconds, Color paint);  // repaints when it has turned far enough
  void Repaint(Color paint);
  const std::shared_ptr<Texture>& texture() const { return _texture; }

private:
  std::string _car;
  float _yaw = 0, _paintedYaw = 0;
  ModelPicture _painter;
  Image _image;
  std::shared_ptr<Texture> _texture;
};
