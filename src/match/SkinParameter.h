// SkinParameter: the skin catalogue, four ordered lists of records (cars, zone materials,
// trail materials, emojis). A participant wears one record of each kind (UseSkin).
//
// - Records are authored content: the catalogue is read from a JSON document of content/
//   whose lists carry the record fields by name. Materials are written inline
//   ({"shader": "Lit", "color": "RRGGBB", "blend": "Opaque"}, a pattern adds "pattern", "first"
//   and "second": a Textured material over the pattern's texture); trails may list "bands"
//   ("RRGGBB" texts) and "bandLength"; the car model and the emoji
//   effect are object templates named by text and resolved by the caller, because templates
//   are built by the game's composition.
// - A repeated id within a kind is an error at load (the later record is dropped).
// - Trail records with the same material description share one material.
// - A document that does not parse gives empty lists with a "SKINS" log line; a missing field
//   keeps the record's default; an unknown template name leaves the template empty (logged).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Scene.h"

class Material;
class Texture;

// Fields every kind of record has.
struct SkinRecord {
  std::string id;               // unique within its kind; also the name shown in shop messages
  bool defaultSkin = false;     // the kind's default: always owned
  bool unlocked = false;        // owned from the first start
  std::string strReceivePlace;  // where it is earned instead of bought; empty: buyable
  std::string icon;             // picture name
  int price = 0;                // coins
};

struct ZoneSkin : SkinRecord {
  bool botCanUse = false;
  std::shared_ptr<Material> zoneMaterial;  // territory material
  Color zoneColor;                         // kept with the record; nothing reads it
  bool isChangeColor = false;              // border and end-screen copy take the territory colour
  Color zoneBorderColor;                   // border colour otherwise
};

struct TrailSkin : SkinRecord {
  std::shared_ptr<Material> trailMaterial;
  std::vector<Color> bands;  // colours along the trail in turn (LineRenderer::bands); empty: the owner's
  float bandLength = 1.5f;   // arena units a band
};

struct EmojiSkin : SkinRecord {
  std::string mainEmojiName;
  Template mainEmoji;  // the emoji particle effect
  bool botCanUse = false;
};

struct SkinParameter {
  // A car record (the catalogue nests it, so the car model's marker component keeps the name
  // Skin).
  struct Skin : SkinRecord {
    std::string skinGoName;
    Template skinGo;           // the car model; carries a Skin marker component
    float crownOffset = 0;     // arena units of extra crown height above this car
    float speedBonus = 0;      // percent of the base player speed added
    bool isSendAnalytics = false;
  };

  std::vector<Skin> skins;
  std::vector<ZoneSkin> zoneMaterials;
  std::vector<TrailSkin> trailMaterials;
  std::vector<EmojiSkin> emojiSkin;

  using TemplateLookup = std::function<Template(const std::string& name)>;
  // The repeating texture of a named territory pattern in two colours; none when unknown.
  using PatternLookup = std::function<std::shared_ptr<Texture>(const std::string& name, Color first, Color second)>;
  // `source` names the document in log lines. Ids are unique within a kind: a repeated id is
  // an error naming the document and the id, and the later record is left out.
  static SkinParameter FromJson(std::string_view text, const TemplateLookup& templateNamed,
                                std::string_view source = "the skin catalogue",
                                const PatternLookup& patternNamed = {});

  // The record marked defaultSkin, else the first one; none for an empty list.
  template <class R>
  static const R* DefaultOf(const std::vector<R>& list) {
    for (const R& r : list)
      if (r.defaultSkin) return &r;
    return list.empty() ? nullptr : &list.front();
  }
};
