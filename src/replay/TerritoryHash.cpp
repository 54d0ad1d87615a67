/*
 * Folds each listed zone's owner and points into one 64-bit number, byte by byte, xor before
 * multiply, so the order of zones and points counts too.
 */
#include "replay/TerritoryHash.h"

#include "match/Zone.h"
#include "match/ZoneManager.h"

uint64_t TerritoryHash() {
  if (!ZoneManager::instance) return 0;
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t n) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  };
  for (Zone* zone : ZoneManager::instance->Zones()) {
    mix(&zone->OwnerID, sizeof zone->OwnerID);
    mix(zone->GetPoints().data(), zone->GetPoints().size() * sizeof(zone->GetPoints()[0]));
  }
  return h;
}
