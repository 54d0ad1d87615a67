#include "match/SkinParameter.h"

#include <limits>

#include "common/GameExtension.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"

namespace {
constexpr const char* kTag = "SKINS";

template <class T>
T Field(const Json& record, const char* name, T fallback) {
  const auto it = record.find(name);
  if (it == record.end()) return fallback;
  if constexpr (std::is_same_v<T, bool>) {
    return it->is_boolean() ? it->template get<bool>() : fallback;
  } else if constexpr (std::is_arithmetic_v<T>) {
    // A number the field cannot hold (a price of 3e9, a bonus of 1e300) is no value for it.
    if (!it->is_number()) return fallback;
    const double value = it->template get<double>();
    const bool fits = value >= double(std::numeric_limits<T>::lowest()) && value <= double(std::numeric_limits<T>::max());
    return fits ? it->template get<T>() : fallback;
  } else {
    return it->is_string() ? it->template get<T>() : fallback;
  }
}

Color ColorField(const Json& record, const char* name) {
  const std::string hex = Field<std::string>(record, name, "");
  return hex.empty() ? Color::White() : GameExtension::ConvertHexStringToColor(hex);
}

std::shared_ptr<Material> MaterialField(const Json& record, const char* name) {
  const auto it = record.find(name);
  if (it == record.end() || !it->is_object()) return nullptr;
  const std::string shader = Field<std::string>(*it, "shader", "Lit");
  ShaderKind kind = ShaderKind::Lit;
  if (shader == "VertexColor") kind = ShaderKind::VertexColor;
  else if (shader == "Textured") kind = ShaderKind::Textured;
  else if (shader != "Lit") Log::Warning(kTag, "unknown shader '" + shader + "': Lit is used");
  auto material = std::make_shared<Material>(kind, ColorField(*it, "color"));
  const std::string blend = Field<std::string>(*it, "blend", "");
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

Template Resolve(const SkinParameter::TemplateLookup& templateNamed, const std::string& name) {
  if (name.empty()) return {};
  Template made = templateNamed ? templateNamed(name) : Template{};
  if (!made) Log::Warning(kTag, "no template named '" + name + "': the record shows nothing");
  return made;
}

template <class R, class Read>
void ReadList(const Json& doc, const char* name, std::vector<R>& out, Read read) {
  const auto it = doc.find(name);
  if (it == doc.end() || !it->is_array()) return;
  for (const Json& record : *it) {
    if (!record.is_object()) continue;
    R r;
    ReadCommon(record, r);
    read(record, r);
    out.push_back(std::move(r));
  }
}
}  // namespace

SkinParameter SkinParameter::FromJson(std::string_view text, const TemplateLookup& templateNamed) {
  SkinParameter catalogue;
  const std::optional<Json> doc = ParseJson(text);
  if (!doc || !doc->is_object()) {
    Log::Warning(kTag, "the skin catalogue is not a JSON object: no skins");
    return catalogue;
  }
  ReadList(*doc, "skins", catalogue.skins, [&](const Json& j, Skin& r) {
    r.skinGoName = Field<std::string>(j, "skinGo", "");
    r.skinGo = Resolve(templateNamed, r.skinGoName);
    r.crownOffset = Field(j, "crownOffset", 0.0f);
    r.speedBonus = Field(j, "speedBonus", 0.0f);
    r.isSendAnalytics = Field(j, "isSendAnalytics", false);
  });
  ReadList(*doc, "zoneMaterials", catalogue.zoneMaterials, [](const Json& j, ZoneSkin& r) {
    r.botCanUse = Field(j, "botCanUse", false);
    r.zoneMaterial = MaterialField(j, "zoneMaterial");
    r.zoneColor = ColorField(j, "zoneColor");
    r.isChangeColor = Field(j, "isChangeColor", false);
    r.zoneBorderColor = ColorField(j, "zoneBorderColor");
  });
  ReadList(*doc, "trailMaterials", catalogue.trailMaterials,
           [](const Json& j, TrailSkin& r) { r.trailMaterial = MaterialField(j, "trailMaterial"); });
  ReadList(*doc, "emojiSkin", catalogue.emojiSkin, [&](const Json& j, EmojiSkin& r) {
    r.mainEmojiName = Field<std::string>(j, "mainEmoji", "");
    r.mainEmoji = Resolve(templateNamed, r.mainEmojiName);
    r.botCanUse = Field(j, "botCanUse", false);
  });
  return catalogue;
}
