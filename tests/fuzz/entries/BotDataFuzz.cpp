// The "botData" text as the roster reads it, each record then built into a territory mesh the
// way a bot on the home screen takes it. A record read back from its own text is the same.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "bots/BotRoster.h"
#include "geometry/ZoneShape.h"

int FuzzBotData(const uint8_t* data, size_t size) {
  FuzzQuiet();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<ZoneData> records = BotRoster::ParseBotData(text);
  for (const ZoneData& record : records) {
    FUZZ_CHECK(std::isfinite(record.radius));
    const std::optional<ZoneData> again = ZoneData::Parse(record.ToText());
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->radius == record.radius && again->zoneOffset == record.zoneOffset);
    FUZZ_CHECK(again->lstZonePoint == record.lstZonePoint);
  }
  const std::vector<ZoneData> reread = BotRoster::ParseBotData(BotRoster::FormatBotData(records));
  FUZZ_CHECK(reread.size() == records.size());

  for (size_t i = 0; i < records.size() && i < 4; ++i) {
    ZoneShape zone;
    zone.GenerateZoneMesh(records[i].lstZonePoint);
    FUZZ_CHECK(zone.zonePoints.empty() || zone.zonePoints.size() >= 3);
    FUZZ_CHECK(zone.mesh.indices.size() % 3 == 0);
    for (uint32_t index : zone.mesh.indices) FUZZ_CHECK(index < zone.mesh.vertices.size());
  }
  return 0;
}
