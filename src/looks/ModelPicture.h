// ModelPicture: a Model drawn into an Image on the CPU, seen as the game's cameras see it
// (tilted by the view tilt, lit by the vehicles' light). It makes the shop's and the home
// screen's car pictures and the catalogue's car icons from the models themselves, so no
// picture is drawn by hand and none can drift from the car it shows.
//
// - `yawDegrees` turns the model about its up axis (0: heading up the picture, away from the
//   viewer); paint parts take `paint`.
// - The model is fitted into the square with a small margin whatever its size.
// - Into a reused image: a turning preview repaints the same pixels every few frames.
#pragma once

#include <vector>

#include "looks/Model.h"
#include "platform/render/Image.h"

class ModelPicture {
public:
  void Draw(const Model& model, float yawDegrees, Color paint, int size, Image& out);

private:
  std::vector<float> _depth;  // reused per picture
};
