/*
 * Keeps a territory's outline, drawn mesh and trigger polygon in step. Every rebuild (first shape,
 * capture, cut) changes the ZoneShape, and ApplyShape then copies the result to the mesh and the
 * collider. initZoneData must run first, since it creates both and registers the zone, which gives
 * it its colours and owner. Die takes the zone out of the registry at once, while the object lives
 * on until its tween ends.
 */
#include "match/Zone.h"

#include <algorithm>

#include "game/GameManager.h"
#include "geometry/ZoneCapture.h"
#include "match/MatchStats.h"
#include "match/Playground.h"
#include "match/Player.h"
#include "match/ZoneColliderHandler.h"
#include "match/ZoneManager.h"
#include "platform/core/Log.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr int kZoneDrawOrder = 3002;
constexpr float kFadeSeconds = 0.22f;
constexpr float kSinkSeconds = 0.25f;
constexpr float kSinkDepth = 1.0f;  // behind the plane: the tilted camera shows it sinking
}  // namespace

void Zone::initZoneData(Vec2 offset, float radius, int ownerID, bool isPlayer) {
  // Read before Radius is overwritten: MakeZoneCircle needs the template's value as well as the
  // new radius.
  const float templateRadius = Radius;
  OwnerID = ownerID;
  Radius = radius;
  Offset = offset;
  IsPlayer = isPlayer;

  std::vector<Vec2> outline;
  // Bots made while no human plays (the home screen) may take a territory recorded in an
  // earlier match, placed where it was.
  GameManager* game = GameManager::api();
  const bool noHuman = !ZoneManager::instance || !ZoneManager::instance->myPlayer;
  std::optional<ZoneData> recorded;
  if (game && game->isFinishIntro && !IsPlayer && noHuman) recorded = game->getRandomBotData();
  if (recorded && !RecordedShapeFits(recorded->lstZonePoint)) {
    Log::Info("ZONE", "recorded territory of " + std::to_string(recorded->lstZonePoint.size()) +
                          " points overlaps another or leaves the ground; circle used");
    recorded.reset();
  }
  if (recorded) {
    outline = std::move(recorded->lstZonePoint);
    Offset = recorded->zoneOffset;
    Radius = recorded->radius;
  } else {
    MakeZoneCircle(Offset, radius, templateRadius, outline);
  }

  gameObject().name = "Zone_" + std::to_string(OwnerID);
  // Offset must be final by now, because registration places the new player there. It also sets
  // Owner and the colours, which the collider handler and refreshBotZone below read.
  if (ZoneManager::instance) ZoneManager::instance->RegisterZone(this, IsPlayer);

  _renderer = gameObject().GetComponent<MeshRenderer>();
  if (!_renderer) _renderer = gameObject().AddComponent<MeshRenderer>();
  _mesh = std::make_shared<Mesh>();
  _renderer->mesh = _mesh;
  _renderer->drawOrder = kZoneDrawOrder;

  _zone2DGo = scene().CreateObject("Zone2DCollider", &transform());
  _zone2DGo->tag = "Zone";
  _zone2DGo->layer = Layers::Zone;
  _zone2DCollider = _zone2DGo->AddComponent<PolygonCollider2D>();
  _zone2DCollider->SetTrigger(true);
  _zone2DGo->AddComponent<ZoneColliderHandler>()->playerOwned = Owner;

  GenerateZoneMesh(outline);
  refreshBotZone();
}

// Fewer than three points enclose no ground and are refused. Territories already dying are
// skipped, so their ground counts as free.
bool Zone::RecordedShapeFits(std::span<const Vec2> outline) const {
  // A record is from an earlier match: other territories may stand there now, and the arena
  // may be smaller.
  if (outline.size() < 3) return false;
  if (Playground* arena = Playground::Instance; arena && !OutlineWithin(outline, arena->zonePoints())) return false;
  if (ZoneManager* registry = ZoneManager::instance)
    for (Zone* other : registry->Zones())
      if (other != this && !other->IsDestroyed() && OutlinesShareGround(outline, other->GetPoints())) return false;
  return true;
}

void Zone::ApplyShape() {
  // The revision tells whether the shape was rebuilt since the last upload. Callers can therefore
  // call this after any operation, even one that changed nothing.
  if (_shape.revision == _appliedRevision) return;
  _appliedRevision = _shape.revision;
  if (_mesh) {
    const MeshData& m = _shape.mesh;
    _mesh->Clear();
    _mesh->SetVertices(m.vertices);
    _mesh->SetNormals(m.normals);
    _mesh->SetUV(m.uvs);
    _mesh->SetTriangles(m.indices);
    _mesh->RecalculateBounds();
  }
  if (_zone2DCollider) _zone2DCollider->SetPoints(_shape.zonePoints);
}

void Zone::GenerateZoneMesh(std::span<const Vec2> vertices) {
  _shape.GenerateZoneMesh(vertices);
  ApplyShape();
}

int Zone::GenerateZoneMesh(std::span<const Vec2> shorter, std::span<const Vec2> longer) {
  const int chosen = _shape.GenerateZoneMesh(shorter, longer);
  ApplyShape();
  return chosen;
}

void Zone::SetPlayerExitPosition(Vec3 position) { _shape.SetPlayerExitPosition(position); }
void Zone::ReinitPlayerExitPosition() { _shape.ReinitPlayerExitPosition(); }
void Zone::SetIndexExit(Vec3 position) { _shape.SetIndexExit(position); }

bool Zone::IsPointInside(Vec3 aLocalPoint) const { return IsPointInside2DCollider(aLocalPoint); }

bool Zone::IsPointInside2DCollider(Vec3 aLocalPoint) const {
  return _zone2DCollider && _zone2DCollider->OverlapPoint(Vec2(aLocalPoint.x, aLocalPoint.y));
}

void Zone::OnPlayerEnter(Player* p) { _playersInZone.push_back(p); }

// Removes one entry per call. OnPlayerEnter does not check for duplicates, so a player entered
// twice needs two exits to leave the list.
void Zone::OnPlayerExit(Player* p) {
  auto it = std::find_if(_playersInZone.begin(), _playersInZone.end(), [p](const Ref<Player>& r) { return r.get() == p; });
  if (it != _playersInZone.end()) _playersInZone.erase(it);
}

// Counts a capture only for a living zone and a trail with points. The leading :: below picks the
// free function that works on the shape; without it the name would find this method.
void Zone::DrawZone(std::span<const Vec2> trail) {
  if (!_shape.IsDestroyed && !trail.empty()) ++MatchStats::captures;
  ::DrawZone(_shape, trail);
  ApplyShape();
}

// The owner's position goes along with the shapes, flattened to the arena plane. On None nothing
// is counted or uploaded. The owner's percentage is refreshed only on Cut, as an Emptied zone is
// about to die.
GroundLoss Zone::CutZone(Zone* capturer) {
  if (_shape.IsDestroyed || !capturer || capturer == this) return GroundLoss::None;
  ZoneOwner owner;
  if (Player* p = Owner.get()) {
    owner.found = true;
    const Vec3 at = p->transform().position();
    owner.position = {at.x, at.y};
  }
  const GroundLoss loss = TakeCapturedGround(_shape, capturer->shape(), owner);
  if (loss == GroundLoss::None) return loss;
  ++MatchStats::cuts;
  ApplyShape();
  if (Player* p = Owner.get(); p && loss == GroundLoss::Cut) p->SetPercent();
  return loss;
}

void Zone::WriteColor(Color c) {
  if (_renderer) _renderer->SetFlatColor(c);
}

// With tinting on, the current block is read first so its other properties survive the new colour.
// With tinting off, an empty block replaces it, which removes an earlier tint.
void Zone::refreshBotZone() {
  if (!_renderer) return;
  PropertyBlock block;
  if (isZoneCanChangeCorlor) {
    _renderer->GetPropertyBlock(block);
    block.SetColor("_Color", color);
  }
  _renderer->SetPropertyBlock(block);
}

// Deregistering first frees the colour index and takes the zone out of the manager's list.
// IsDestroyed then makes CutZone return None while the zone is still visible.
void Zone::Die() {
  if (ZoneManager::instance) ZoneManager::instance->DeregisterZone(this);
  _shape.IsDestroyed = true;

  createdTween.Kill();
  Ref<Zone> self = this;
  // Shared by the getter and setter lambdas, which outlive this call; it holds the colour the fade
  // has reached.
  auto fade = std::make_shared<Color>(color);
  Sequence death = Tweens::Sequence();
  death.Append(Tweens::Color([fade] { return *fade; },
                             [self, fade](const Color& c) {
                               *fade = c;
                               if (self) self->WriteColor(c);
                             },
                             ShadowColor, kFadeSeconds, this));
  // Join runs the sink alongside the fade. The fade ends at 0.22 s and the sink at 0.25 s, so the
  // object is destroyed after the full shadow colour is reached.
  death.Join(Tweens::MoveZ(transform(), kSinkDepth, kSinkSeconds).OnComplete([self] {
    if (self) self->scene().Destroy(&self->gameObject());
  }));
  createdTween = death;

  // A copy is walked, so an OnPlayerExit call made during the loop can erase from the member list
  // without breaking the iteration.
  std::vector<Ref<Player>> inside = _playersInZone;
  for (Ref<Player>& p : inside)
    if (p) p->ForceZoneExit(this);
  _playersInZone.clear();
}

void Zone::OnDestroy() { createdTween.Kill(); }
