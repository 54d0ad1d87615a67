// Zone: one participant's territory in the scene: the outline and its mesh (a ZoneShape), the
// renderer that draws it, and a child "Zone2DCollider" (tag "Zone", layer 13) whose polygon
// trigger always holds the outline. The zone object stays at the arena origin, so outline
// coordinates are arena coordinates.
//
// Made from the zone template by the registry, which then calls initZoneData. Captures
// (DrawZone) and cuts (CutZone: another's capture takes its ground, see CapturedGround.h)
// rebuild the outline; Die fades it to its shadow colour, sinks it behind the plane and
// destroys it 0.25 s later.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "geometry/CapturedGround.h"
#include "geometry/ZoneShape.h"
#include "platform/core/Math.h"
#include "platform/render/PropertyBlock.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"

class Mesh;
class MeshRenderer;
class Player;
class PolygonCollider2D;

class Zone : public Component {
public:
  // Creation: outline, name "Zone_<id>", registration (which makes the owner), collider, mesh.
  void initZoneData(Vec2 offset, float radius, int ownerID, bool isPlayer);

  void GenerateZoneMesh(std::span<const Vec2> vertices);                 // rebuild from one outline
  int GenerateZoneMesh(std::span<const Vec2> shorter, std::span<const Vec2> longer);  // keeps the larger: 1 or 2
  std::vector<Vec2>& GetPoints() { return _shape.zonePoints; }           // the outline itself

  void SetPlayerExitPosition(Vec3 position);  // the owner left here
  void ReinitPlayerExitPosition();            // the owner is home
  void SetIndexExit(Vec3 position);
  bool IsPointInside(Vec3 aLocalPoint) const;  // physics overlap test of the collider
  bool IsPointInside2DCollider(Vec3 aLocalPoint) const;
  float GetMeshArea() const { return _shape.GetMeshArea(); }  // arena units²

  void OnPlayerEnter(Player* p);
  void OnPlayerExit(Player* p);
  void DrawZone(std::span<const Vec2> trail);                        // capture by the owner
  // The capturer's new territory takes its ground there; the owner's share is refreshed. An
  // Emptied zone is left as it was for the caller to let it die.
  GroundLoss CutZone(Zone* capturer);
  void Die();
  void refreshBotZone();
  void setZoneBorderColor(Color color) { zoneBorderColor = color; }
  void SetPlayerStartShadow(bool) {}  // the start shadow is not drawn

  void OnDestroy() override;

  const ZoneShape& shape() const { return _shape; }
  ZoneShape& shape() { return _shape; }
  MeshRenderer* Renderer() const { return _renderer; }
  PolygonCollider2D* collider() const { return _zone2DCollider; }

  int OwnerID = 0;
  Ref<Player> Owner;
  bool IsPlayer = false;
  Vec2 Offset{0, 0};
  float Radius = 10;  // the template's value sets the first circle's vertex count
  int IndexColor = 0;
  Color color, ShadowColor, ScoreColor, zoneBorderColor;
  bool isZoneCanChangeCorlor = true;
  bool IsDestroyed() const { return _shape.IsDestroyed; }
  std::vector<Ref<Player>> _playersInZone;

private:
  void ApplyShape();  // mesh upload and collider points after a rebuild
  bool RecordedShapeFits(std::span<const Vec2> outline) const;  // inside the ground, on no one's
  void WriteColor(Color c);

  ZoneShape _shape;
  std::shared_ptr<Mesh> _mesh;
  MeshRenderer* _renderer = nullptr;
  GameObject* _zone2DGo = nullptr;
  PolygonCollider2D* _zone2DCollider = nullptr;
  uint32_t _appliedRevision = 0;
  TweenHandle createdTween;
};
