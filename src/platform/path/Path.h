// Path: the answer to a path request, handed to its completion call on a later frame.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Math.h"

struct Path {
  int id = 0;                    // what StartPath returned
  bool error = false;            // no route (the corners are then empty)
  std::vector<Vec3> vectorPath;  // corners from the start to the destination, z = 0
};

// The path is only valid during the call: copy what you keep.
using PathCallback = std::function<void(const Path&)>;
