// Playground: the arena. A filled circle of `Radius` (or a map's outline) with a darker copy
// 0.8 behind it as its thickness, a solid border ring that keeps participants on the ground
// (tag "DeathCollider"), and the pathfinding grid sized to it. Answers how large the ground
// is (shares), where a random point on it lies (spawning) and how large a round arena is.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "geometry/MeshData.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

class Mesh;
class MeshRenderer;
class PolygonCollider2D;

// The part of a map record the arena reads: outline points (x, z used as x, y), one border
// direction per point, and the map's scale factor.
struct MapOutline {
  std::vector<Vec3> m_Points;
  std::vector<Vec3> m_Directions;
  float m_ScaleFactor = 0;
};

class Playground : public Component {
public:
  static Playground* Instance;

  Color color{0.93f, 0.93f, 0.90f, 1};       // ground
  Color ShadowColor{0.62f, 0.62f, 0.60f, 1}; // its thickness below
  bool hasDeathCollider = true;              // without it no border ring is built
  std::optional<MapOutline> _currentLevel;   // none: a round arena

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void GenerateLevel();
  void GenerateNewLevel(std::optional<MapOutline> map);
  float Radius() const { return _Radius; }
  void SetRadius(float radius);               // rebuilds when it changes
  float GetPercent(float areaToCompare) const;  // share of the ground in percent
  Vec2 GetAvailablePosition() const;          // random point inside, (0, 0) after 100 misses
  bool ContainsDisc(Vec2 centre, float radius) const;  // the whole disc lies on the ground
  float GetScaleFactor() const { return _currentLevel ? _currentLevel->m_ScaleFactor : 0; }
  void GenerateLevelIcon(const std::vector<Vec2>& points) { GenerateZoneMesh(points); }

  const std::vector<Vec2>& zonePoints() const { return _zonePoints; }
  float aera = 0;  // ground area, arena units²
  float minX = 100000, minY = 100000, maxX = -100000, maxY = -100000;

private:
  void GenerateZoneMesh(const std::vector<Vec2>& outline);
  void GenerateShadow();
  void GenerateWalls(const std::vector<Vec2>& outline);
  void SetColor();
  void SetShadowColor(Color c);

  float _Radius = 100;
  bool _generated = false;
  std::vector<Vec2> _zonePoints;
  MeshData _meshData;
  std::shared_ptr<Mesh> _mesh;
  MeshRenderer* _renderer = nullptr;
  Ref<GameObject> _shadow;
  PolygonCollider2D* _polygonCollider = nullptr;
};
