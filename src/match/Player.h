// Player: one participant, the human (owner 1) or a bot. Never stops: each frame it turns
// towards a wanted heading (the joystick, or the bot driver's target), moves forward, and
// while away from home records its trail — capture samples every 0.04 s, cutting samples every
// 0.02 s, a drawn line point every 0.5 units, and a trigger edge collider lagging two points
// behind the line's head. Coming home captures (DrawShape) and cuts every territory crossed.
//
// Per-frame stages: depth check of the dead, first share, radius clamp, heading, turn, move,
// cutting sample, trail.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Zone;
class Rigidbody2D;
class EdgeCollider2D;
class LineRenderer;
class TrailCollider;
class BotDriver;

class Player : public Component {
public:
  // Identity and links (set by the registry)
  bool IsIA = false;
  int OwnerID = 0;
  std::string PlayerName;
  Ref<Zone> _zone;
  Zone* PlayerZone() const { return _zone.get(); }

  // Motion
  float _baseSpeed = 15;            // units per second, the human's
  float _baseSpeedIA = 15;          // units per second, a bot's
  float _baseRotationSpeed = 8;     // turning factor of the human
  float _baseRotationSpeedIA = 4;   // turning factor of a bot
  bool isIACheatSpeed = false;
  float minCheatSpeed = 1, maxCheatSpeed = 2;
  Vec3 _lastMovement{0, 0, 0};
  Vec3 _lastPos{0, 0, 0};
  bool _started = false;

  // Trail and territories
  bool _inZone = true;
  std::vector<Vec2> _points;         // capture trail: exit point, then a sample every 0.04 s away
  std::vector<Vec2> _cuttingPoints;  // a sample every 0.02 s since the last capture
  float frameTime = 0, frameTimeCuttingPoints = 0;
  float frameTimeToPrint = 0.04f;               // seconds
  float frameTimeToPrintCuttingPoints = 0.02f;  // seconds
  Vec3 _lastTrailPos{0, 0, 0};
  std::vector<Ref<GameObject>> _trailMasks;
  bool _inOtherZone = false;
  Ref<Zone> _curentZone;
  std::vector<Ref<Zone>> zoneList;   // other territories entered since the last capture
  bool _drawing = false;
  bool _isBurning = false, _isDead = false, _killed = false;

  // Share (the full share rules come with ranking and rewards)
  float _zonePercent = 0;  // percent of the arena owned
  bool _firstZoneUpdate = false;
  int _level = 1;  // experience level

  // Steering of a bot: where its driver wants it (arena units); set each frame by the driver.
  Vec3 botDestination{0, 0, 0};

  void Awake() override;
  void Start() override;  // the creation steps: the registry has set identity by now
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

  void OnZoneEnter();            // back home
  void OnZoneExit();             // leaving home
  void OnZoneEnter(Zone* zone);  // into another territory
  void OnZoneExit(Zone* zone);
  void ForceZoneExit(Zone* zone);
  void DrawShape();
  void ClearTrails();
  void UpdateSpeed();
  void StartAnim();
  void SetPercent();
  void reFreshPlayerName(const std::string& name) { PlayerName = name; }
  void SetColor(Color c) { _color = c; }

  LineRenderer* TrailLine() const { return _trailLine; }
  LineRenderer* BurningLine() const { return _burningLine; }
  EdgeCollider2D* TrailEdges() const { return _trailCollider; }

private:
  void Steer(float dt, float& speed, float& turnFactor, Quat& target);
  void SampleTrail(float dt);
  void QueueAstarBox(Vec3 centre);

  Rigidbody2D* _body = nullptr;
  LineRenderer* _trailLine = nullptr;
  LineRenderer* _burningLine = nullptr;
  EdgeCollider2D* _trailCollider = nullptr;
  TrailCollider* _trailMarker = nullptr;
  Ref<GameObject> _trailColliderGo;
  std::vector<Vec2> _colliderPoints;  // reused buffer for the trail collider
  Color _color;
};
