/*
 * Advances a car's angle with time and redraws its picture once that angle is far enough from the
 * last painted one.
 */
#include "looks/TurningCar.h"

#include <cmath>

#include "looks/CarDesigns.h"
#include "platform/render/Texture.h"

bool TurningCar::Show(const std::string& carTemplate, Color paint) {
  _car = carTemplate;
  _yaw = 0;
  if (!CarDesigns::ModelOf(_car)) return false;
  Repaint(paint);
  return true;
}

void TurningCar::Turn(float seconds, Color paint) {
  if (_car.empty()) return;
  _yaw = std::fmod(_yaw + kDegreesPerSecond * seconds, 360.0f);
  // Across the wrap the difference is large, so it still repaints: painted at 359, now at 2, gives
  // 357.
  if (std::abs(_yaw - _paintedYaw) >= kRepaintDegrees) Repaint(paint);
}

void TurningCar::Repaint(Color paint) {
  const std::shared_ptr<const Model> model = CarDesigns::ModelOf(_car);
  if (!model) return;
  _painter.Draw(*model, _yaw, paint, kSize, _image);
  if (!_texture)
    _texture = std::make_shared<Texture>(_image);
  else
    _texture->SetImage(_image);
  _paintedYaw = _yaw;
}
