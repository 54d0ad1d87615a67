// The skin catalogue as content/ ships it (or a damaged copy): records keep their kind's
// order, every named template is asked for once, and a text that is not an object gives no
// records.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "match/SkinParameter.h"
#include "platform/core/Json.h"

int FuzzSkins(const uint8_t* data, size_t size) {
  FuzzQuiet();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t asked = 0;
  const SkinParameter catalogue = SkinParameter::FromJson(text, [&](const std::string& name) -> Template {
    ++asked;
    if (name.empty()) return {};
    return [](Scene&) -> GameObject* { return nullptr; };
  });
  const std::optional<Json> doc = ParseJson(text);
  if (!doc || !doc->is_object()) {
    FUZZ_CHECK(catalogue.skins.empty() && catalogue.zoneMaterials.empty());
    FUZZ_CHECK(catalogue.trailMaterials.empty() && catalogue.emojiSkin.empty());
  }
  FUZZ_CHECK(asked <= catalogue.skins.size() + catalogue.emojiSkin.size());
  for (const ZoneSkin& z : catalogue.zoneMaterials) {
    for (float channel : {z.zoneColor.r, z.zoneColor.g, z.zoneColor.b, z.zoneColor.a})
      FUZZ_CHECK(channel >= 0 && channel <= 1);
  }
  (void)SkinParameter::DefaultOf(catalogue.skins);
  return 0;
}
