/*
 * Rasterises skin pictures on the CPU and hands them out as shared textures. Of picks the maker by
 * item kind; the car, zone and trail makers look in their own static map first, draw on a miss and
 * store through Remember, while emojis borrow the texture Sprites keeps. Cached pictures are not
 * dropped or redrawn, so whatever changes a picture has to be part of its key.
 */
#include "looks/SkinIcons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "looks/CarDesigns.h"
#include "looks/ModelPicture.h"
#include "looks/Sprites.h"
#include "match/ColorManager.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace {
using Cache = std::map<std::string, std::shared_ptr<Texture>>;

// Channels are cut to whole steps of 255 and alpha is left out, so (1, 0.5, 0) gives
// "id|255,127,0" and nearly equal colours share one picture.
std::string Key(const std::string& id, Color c) {
  return id + "|" + std::to_string(int(c.r * 255)) + "," + std::to_string(int(c.g * 255)) + "," + std::to_string(int(c.b * 255));
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A disc of the zone's look: its pattern texture sampled as the territory shows it, or its colour.
Image ZoneDisc(const ZoneSkin& zone, Color territory) {
  constexpr int n = SkinIcons::kIconSize;
  Image image(n, n);
  const Material* m = zone.zoneMaterial.get();
  // The default skin shows the territory's colour even when it has a material.
  const Color tint = zone.defaultSkin ? territory : (m ? m->color : Color::White());
  const Image* pattern = m && m->texture ? &m->texture->image() : nullptr;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = float(x) + 0.5f - n / 2.0f, dy = float(y) + 0.5f - n / 2.0f;
      // Opacity ramps over one pixel at radius 60: 1 at distance 59, 0.5 at 59.5, 0 at 60.
      const float edge = std::clamp(n / 2.0f - 4 - std::hypot(dx, dy), 0.0f, 1.0f);
      if (edge <= 0) continue;
      Color c = tint;
      // Stepping two texels a pixel fits 256 texels into the icon; the modulo wraps smaller
      // textures.
      if (pattern) c = Times(pattern->GetPixel((x * 2) % pattern->width, (y * 2) % pattern->height), tint);
      const float shade = dy > n / 2.0f - 16 ? 0.8f : 1.0f;  // the slab's lower rim
      image.SetPixel(x, y, {c.r * shade, c.g * shade, c.b * shade, edge});
    }
  return image;
}

// An S-shaped stroke in the trail's bands (or the owner's colour), on clear.
Image TrailStroke(const TrailSkin& trail, Color owner) {
  constexpr int n = SkinIcons::kIconSize;
  Image image(n, n);
  const float halfWidth = 13;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      const float t = px / n;  // along the stroke
      const float cy = n / 2.0f + std::sin(t * 6.2831853f) * n * 0.22f;
      // Measured straight up and down, not across the curve, so the stroke looks thinner where the
      // sine is steep.
      const float d = std::abs(py - cy) - halfWidth;
      if (px < 10 || px > n - 10 || d > 0.5f) continue;
      Color c = owner;
      // Six equal stretches cycle through the bands: four bands give 0, 1, 2, 3, 0, 1. A seventh
      // band would not show.
      if (!trail.bands.empty()) c = trail.bands[size_t(t * 6) % trail.bands.size()];
      image.SetPixel(x, y, {c.r, c.g, c.b, std::clamp(0.5f - d, 0.0f, 1.0f)});
    }
  return image;
}

std::shared_ptr<Texture> Remember(Cache& cache, const std::string& key, Image image) {
  std::shared_ptr<Texture>& slot = cache[key];
  // The first picture stored under a key stays; a later one is discarded.
  if (!slot) slot = std::make_shared<Texture>(std::move(image));
  return slot;
}
}  // namespace

namespace SkinIcons {
Color PlayerPaint() {
  const ColorManager* palette = ColorManager::Instance;
  return ColorManager::GetColorForIndex(palette && palette->PlayerColorIndex() >= 0 ? palette->PlayerColorIndex() : 3);
}

std::shared_ptr<Texture> Car(const SkinParameter::Skin& car, Color paint) {
  static Cache cache;
  const std::string key = Key(car.skinGoName, paint);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const std::shared_ptr<const Model> model = CarDesigns::ModelOf(car.skinGoName);
  Image image(kIconSize, kIconSize);
  // A name without a model still gets a texture, the undrawn image, and that is cached too.
  if (model) ModelPicture().Draw(*model, kCarYaw, paint, kIconSize, image);
  return Remember(cache, key, std::move(image));
}

std::shared_ptr<Texture> Zone(const ZoneSkin& zone, Color territory) {
  static Cache cache;
  // Other skins ignore the territory colour, so a fixed white keeps them to one entry.
  const std::string key = Key(zone.id, zone.defaultSkin ? territory : Color::White());
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  return Remember(cache, key, ZoneDisc(zone, territory));
}

std::shared_ptr<Texture> Trail(const TrailSkin& trail, Color owner) {
  static Cache cache;
  const std::string key = Key(trail.id, trail.bands.empty() ? owner : Color::White());
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  return Remember(cache, key, TrailStroke(trail, owner));
}

std::shared_ptr<Texture> Emoji(const EmojiSkin& emoji) {
  for (int k = 0; k < int(EmojiKind::Count); ++k)
    if (emoji.mainEmojiName == std::string("emoji_") + EmojiName(EmojiKind(k))) return Sprites::Emoji(EmojiKind(k));
  return nullptr;
}

// The casts are unchecked: record must really be the type that kind stands for.
std::shared_ptr<Texture> Of(ItemShopType kind, const SkinRecord& record, Color paint) {
  switch (kind) {
    case ItemShopType::Car: return Car(static_cast<const SkinParameter::Skin&>(record), paint);
    case ItemShopType::Zone: return Zone(static_cast<const ZoneSkin&>(record), paint);
    case ItemShopType::Trail: return Trail(static_cast<const TrailSkin&>(record), paint);
    case ItemShopType::Emoji: return Emoji(static_cast<const EmojiSkin&>(record));
    default: return nullptr;
  }
}
}  // namespace SkinIcons
