// CarDesigns: the cars the skin catalogue names ("car_" + name), each a body of Models with
// its parts and accent colour, built on first use and shared.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "looks/Models.h"

namespace CarDesigns {
std::span<const CarDesign> All();
const CarDesign* Find(const std::string& templateName);         // "car_police"; none when unknown
std::shared_ptr<const Model> ModelOf(const std::string& templateName);  // none when unknown
}  // namespace CarDesigns
