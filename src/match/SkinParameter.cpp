/*
 * Turns the text of the skin catalogue into four lists of records: cars, zone materials, trails
 * and emojis. FromJson parses the text and runs ReadList once per list; that reads the common
 * fields, drops repeated ids and hands the record to a lambda for the fields of its own type.
 * Names of templates and patterns are resolved through lookups passed in by the caller. Bad input
 * costs as little as possible: a wrong field takes its fallback, a wrong entry is skipped, and a
 * text that is no JSON object gives an empty catalogue.
 */
#include "match/SkinParameter.h"

#include <algorithm>
#include <limits>
#include <map>

#include "common/GameExtension.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"

namespace {
constexpr const char* kTag = "SKINS";

// A missing field and one of the wrong type both give the fallback, so one bad value does not lose
// the record. The type of the fallback or the explicit T decides which JSON type is accepted.
template <class T>
T Field(const Json& record, const char* name, T fallback) {
  const auto it = record.find(name);
  if (it == record.end()) return fallback;
  if constexpr (std::is_same_v<T, bool>) {
    return it->is_boolean() ? it->template get<bool>() : fallback;
  } else if constexpr (std::is_arithmetic_v<T>) {
    // A number the field cannot hold (a price of 3e9, a bonus of 1e300) is no value for it.
    if (!it->is_number()) return fallback;
    // The range is checked on a double because converting a number the target type cannot hold is
    // undefined. A price of 3e9 is above the int limit of 2147483647 and becomes the fallback.
    const double value = it->template get<double>();
    const bool fits = value >= double(std::numeric_limits<T>::lowest()) && value <= double(std::numeric_limits<T>::max());
    return fits ? it->template get<T>() : fallback;
  } else {
    return it->is_string() ? it->template get<T>() : fallback;
  }
}

// A colour that is absent, empty or not a string is white.
Color ColorField(const Json& record, const char* name) {
  const std::string hex = Field<std::string>(record, name, "");
  return hex.empty() ? Color::White() : GameExtension::ConvertHexStringToColor(hex);
}

// Returns null only when the field is absent or no object. A pattern is tried first; if there is
// no lookup or it finds nothing, the code goes on to the plain material, so a wrong pattern name
// still gives something to draw.
std::shared_ptr<Material> MaterialField(const Json& record, const char* name, const SkinParameter::PatternLookup& patterns) {
  const auto it = record.find(name);
  if (it == record.end() || !it->is_object()) return nullptr;
  if (const std::string pattern = Field<std::string>(*it, "pattern", ""); !pattern.empty()) {
    std::shared_ptr<Texture> texture = patterns ? patterns(pattern, ColorField(*it, "first"), ColorField(*it, "second")) : nullptr;
    if (texture) {
      auto material = std::make_shared<Material>(ShaderKind::Textured, ColorField(*it, "color"));
      material->texture = std::move(texture);
      material->blend = BlendMode::Opaque;
      return material;
    }
    Log::Warning(kTag, "no pattern named '" + pattern + "': the plain material is used");
  }
  const std::string shader = Field<std::string>(*it, "shader", "Lit");
  ShaderKind kind = ShaderKind::Lit;
  if (shader == "VertexColor") kind = ShaderKind::VertexColor;
  else if (shader == "Textured") kind = ShaderKind::Textured;
  else if (shader != "Lit") Log::Warning(kTag, "unknown shader '" + shader + "': Lit is used");
  auto material = std::make_shared<Material>(kind, ColorField(*it, "color"));
  const std::string blend = Field<std::string>(*it, "blend", "");
  // Any other blend name leaves the material's own default in place, without a warning.
  if (blend == "Opaque") material->blend = BlendMode::Opaque;
  else if (blend == "Alpha") material->blend = BlendMode::Alpha;
  else if (blend == "Additive") material->blend = BlendMode::Additive;
  return material;
}

void ReadCommon(const Json& record, SkinRecord& out) {
  out.id = Field<std::string>(record, "id", "");
  out.defaultSkin = Field(record, "defaultSkin", false);
  out.unlocked = Field(record, "unlocked", false);
  out.strReceivePlace = Field<std::string>(record, "strReceivePlace", "");
  out.icon = Field<std::string>(record, "icon", "");
  out.price = Field(record, "price", 0);
}

// An empty name is a record without a template and stays silent; a name that cannot be found is
// logged. Both give an empty Template.
Template Resolve(const SkinParameter::TemplateLookup& templateNamed, const std::string& name) {
  if (name.empty()) return {};
  Template made = templateNamed ? templateNamed(name) : Template{};
  if (!made) Log::Warning(kTag, "no template named '" + name + "': the record shows nothing");
  return made;
}

// Appends to out the records of one named array. A missing array leaves the list as it was, and
// entries that are no objects are passed over.
template <class R, class Read>
void ReadList(const Json& doc, const char* name, std::vector<R>& out, std::string_view source, Read read) {
  const auto it = doc.find(name);
  if (it == doc.end() || !it->is_array()) return;
  for (const Json& record : *it) {
    if (!record.is_object()) continue;
    R r;
    ReadCommon(record, r);
    // The first record of an id wins. The id was read by ReadCommon just above, and the test comes
    // before read so that a dropped record resolves no templates and makes no materials. Records
    // without an id share the same fallback, so only the first of them is kept.
    const bool repeated = std::any_of(out.begin(), out.end(), [&](const R& o) { return o.id == r.id; });
    if (repeated) {
      Log::Error(kTag, std::string(source) + ": the id '" + r.id + "' appears twice in '" + name +
                           "'; the second record is left out");
      continue;
    }
    read(record, r);
    out.push_back(std::move(r));
  }
}
}  // namespace

// The source is used only to name the document in the message about repeated ids.
SkinParameter SkinParameter::FromJson(std::string_view text, const TemplateLookup& templateNamed,
                                      std::string_view source, const PatternLookup& patternNamed) {
  SkinParameter catalogue;
  const std::optional<Json> doc = ParseJson(text);
  if (!doc || !doc->is_object()) {
    Log::Warning(kTag, "the skin catalogue is not a JSON object: no skins");
    return catalogue;
  }
  ReadList(*doc, "skins", catalogue.skins, source, [&](const Json& j, Skin& r) {
    r.skinGoName = Field<std::string>(j, "skinGo", "");
    r.skinGo = Resolve(templateNamed, r.skinGoName);
    r.crownOffset = Field(j, "crownOffset", 0.0f);
    r.speedBonus = Field(j, "speedBonus", 0.0f);
    r.isSendAnalytics = Field(j, "isSendAnalytics", false);
  });
  ReadList(*doc, "zoneMaterials", catalogue.zoneMaterials, source, [&](const Json& j, ZoneSkin& r) {
    r.botCanUse = Field(j, "botCanUse", false);
    r.zoneMaterial = MaterialField(j, "zoneMaterial", patternNamed);
    r.zoneColor = ColorField(j, "zoneColor");
    r.isChangeColor = Field(j, "isChangeColor", false);
    r.zoneBorderColor = ColorField(j, "zoneBorderColor");
  });
  // Trails of one material description share one material (their colours are in the bands),
  // so all the trails of a match cost a draw call per blend, not one per skin.
  std::map<std::string, std::shared_ptr<Material>> trailMaterials;
  ReadList(*doc, "trailMaterials", catalogue.trailMaterials, source, [&](const Json& j, TrailSkin& r) {
    const auto described = j.find("trailMaterial");
    // The key is the description written out as text, so equal descriptions find the same
    // material. Records without one share a single key. The reference lets the next line fill the
    // map entry itself.
    std::shared_ptr<Material>& shared = trailMaterials[described == j.end() ? std::string() : described->dump()];
    // No pattern lookup is passed, so a trail that names a pattern gets a warning and the plain
    // material.
    if (!shared) shared = MaterialField(j, "trailMaterial", {});
    r.trailMaterial = shared;
    // Entries that are not strings are left out, which shortens the list of bands instead of
    // adding a white one.
    if (const auto bands = j.find("bands"); bands != j.end() && bands->is_array())
      for (const Json& hex : *bands)
        if (hex.is_string()) r.bands.push_back(GameExtension::ConvertHexStringToColor(hex.get<std::string>()));
    // A missing length keeps the record's default, and zero, negative or tiny lengths are raised
    // to 0.1: a value of 0.02 becomes 0.1, while 3 stays 3.
    r.bandLength = std::max(0.1f, Field(j, "bandLength", r.bandLength));
  });
  ReadList(*doc, "emojiSkin", catalogue.emojiSkin, source, [&](const Json& j, EmojiSkin& r) {
    r.mainEmojiName = Field<std::string>(j, "mainEmoji", "");
    // The name is stored next to the template, so it remains known even when the lookup found
    // nothing.
    r.mainEmoji = Resolve(templateNamed, r.mainEmojiName);
    r.botCanUse = Field(j, "botCanUse", false);
  });
  return catalogue;
}
