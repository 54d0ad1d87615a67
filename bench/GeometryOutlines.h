// GeometryOutlines: the captured territories of bench/data, for the geometry benchmarks.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Math.h"

// bench/data/outline_<n>.txt as written by vantrel_outline_tool; empty when missing. The folder
// is VANTREL_GEOMETRY_BENCH_DATA from the build unless the environment variable of that name
// says otherwise.
inline std::vector<Vec2> LoadBenchOutline(size_t vertices) {
  const char* env = std::getenv("VANTREL_GEOMETRY_BENCH_DATA");
  const std::string dir = env != nullptr ? env : VANTREL_GEOMETRY_BENCH_DATA;
  const std::string path = dir + "/outline_" + std::to_string(vertices) + ".txt";
  std::vector<Vec2> out;
  FILE* f = std::fopen(path.c_str(), "r");
  if (f == nullptr) return out;
  float x, y;
  while (std::fscanf(f, "%f %f", &x, &y) == 2) out.emplace_back(x, y);
  std::fclose(f);
  return out;
}
