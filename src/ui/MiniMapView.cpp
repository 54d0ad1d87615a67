/*
 * Paints the arena into a square image in layers, ground first, then zones, then player dots, so
 * that later layers cover earlier ones, and gives the finished picture to the UI image as a new
 * texture.
 */
#include "ui/MiniMapView.h"

#include <algorithm>
#include <cmath>

#include "match/Player.h"
#include "match/Playground.h"
#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/UIImage.h"
#include "ui/MapIcon.h"

void MiniMapView::Update() {
  if (Time::time - _drawnAt >= kRefreshSeconds) Draw();
}

void MiniMapView::Draw() {
  // Stamped before the arena check, so with no arena the next try waits for the next refresh.
  _drawnAt = Time::time;
  const Playground* arena = Playground::Instance;
  if (!arena || arena->zonePoints().size() < 3) return;
  float extent = 1;
  for (const Vec2& p : arena->zonePoints()) extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
  extent *= 1.04f;
  _picture = Image(kPixels, kPixels);
  MapIcon::Fill(_picture, arena->zonePoints(), extent, Color{arena->color.r, arena->color.g, arena->color.b, 0.9f});
  if (const ZoneManager* registry = ZoneManager::instance) {
    for (Zone* zone : registry->Zones())
      if (zone && !zone->IsDestroyed()) MapIcon::Fill(_picture, zone->GetPoints(), extent, zone->color);
    // Pixels per world unit, with world zero in the middle: extent 10 grows to 10.4, the scale is
    // about 7.69, and x = 10 lands in column 156.
    const float scale = float(kPixels) / (2 * extent);
    for (Player* p : registry->Players()) {
      const Vec3 at = p->transform().position();
      const int cx = int((at.x + extent) * scale), cy = int((extent - at.y) * scale);
      const Color dot = p->OwnerID == 1 ? Color{1, 1, 1, 1} : Color{0.1f, 0.1f, 0.12f, 1};
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          if (dx * dx + dy * dy <= 5) _picture.SetPixel(cx + dx, cy + dy, dot);
    }
  }
  if (image) image->texture = std::make_shared<Texture>(_picture);
}
