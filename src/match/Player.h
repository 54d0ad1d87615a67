// Player: one participant, the human (owner 1) or a bot. Never stops: each frame it turns
// towards a wanted heading (the joystick, or the bot driver's target), moves forward, and
// while away from home records its trail — capture samples every 0.04 s, cutting samples every
// 0.02 s, a drawn line point every 0.5 units, and a trigger edge collider lagging two points
// behind the line's head. Coming home captures (DrawShape) and takes the new ground from every
// territory it overlaps; one left with nothing dies with its owner, a kill of the capturer.
//
// One class, its methods spread over files by role:
//   Player.cpp        creation, the per-frame step (depth check of the dead, first share,
//                     radius clamp, heading, turn, move, cutting sample, trail), territories
//   PlayerDeath.cpp   contacts, burning trails, death, respawn, the final death of the human
//   PlayerShare.cpp   share and its rewards, top-1 timing, rank icon, crown, victory
//   PlayerGrowth.cpp  experience and levels, kill count and kill streaks
//   PlayerLooks.cpp   colour, name and name label
//
// Times are seconds of game time, distances arena units, shares percent (0 ... 100).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

class Zone;
class IA;
class Rigidbody2D;
class EdgeCollider2D;
class LineRenderer;
class ParticleSystem;
class TrailCollider;
class PlayerName;
class ProgressCanvas;

class Player : public Component {
public:
  // ---- Identity and links (set by the registry before the creation steps)
  bool IsIA = false;
  int OwnerID = 0;
  std::string PlayerName;
  Ref<Zone> _zone;
  Ref<IA> _ia;  // the bot driver, present on every participant; used for bots
  Zone* PlayerZone() const { return _zone.get(); }

  // ---- Motion
  float _baseSpeed = 15;            // units per second, the human's
  float _baseSpeedIA = 15;          // units per second, a bot's
  float _baseRotationSpeed = 8;     // turning factor of the human
  float _baseRotationSpeedIA = 4;   // turning factor of a bot
  bool isIACheatSpeed = false;
  float minCheatSpeed = 1, maxCheatSpeed = 2;
  Vec3 _lastMovement{0, 0, 0};
  Vec3 _lastPos{0, 0, 0};
  bool _started = false;

  // ---- Trail and territories
  bool _inZone = true;
  std::vector<Vec2> _points;         // capture trail: exit point, then a sample every 0.04 s away
  float frameTime = 0;
  float frameTimeToPrint = 0.04f;    // seconds
  Vec3 _lastTrailPos{0, 0, 0};
  std::vector<Ref<GameObject>> _trailMasks;
  bool _inOtherZone = false;
  Ref<Zone> _curentZone;
  std::vector<Ref<Zone>> zoneList;   // other territories entered since the last capture (cut first)
  bool _drawing = false;             // captured at least once
  Ref<ParticleSystem> ZoneParticles;    // template: plays inside other territories
  Ref<ParticleSystem> runningParticle;  // the environment's dust effect, when there is one

  // ---- Burning and death (PlayerDeath.cpp)
  bool _isBurning = false, _isDead = false;
  bool _killed = false;          // the final death is done; also blocks Die
  Ref<Player> _killer;           // who touched the trail (itself for self-kills)
  bool isKilledByMySelf = false; // human: the last death was a self-kill
  bool _extralifeUsed = false;   // human: the revive offer was made in this match
  bool isRespawned = false;
  RoutineHandle _burnRoutine;
  Ref<GameObject> playerEmoji;   // shown when this participant touches another's trail
  Ref<GameObject> skinContainer; // template ("SkinContainer"): holds the car model
  Ref<Component> skinAnimation;  // template: the car's death animation, enabled while dead

  // ---- Share, ranking and crown (PlayerShare.cpp)
  float _zonePercent = 0;
  float ZonePercent() const { return _zonePercent; }
  bool _firstPercent = true;     // the next share computation pays nothing
  bool _firstZoneUpdate = false;
  bool _isKing = false;
  bool isTopThistime = false;    // human: has led at least once in this life
  bool isInTopInTop1 = false;    // human: a top-1 interval is running
  double lastTimeTop1 = 0;       // seconds of game time: start of that interval
  float totalTimeTop1 = 0;       // seconds led in all
  int curPlayerIndex = 0;        // rank at the last ranking pass, 0-based
  Template crownTemplate;        // template
  Ref<GameObject> Crown;
  int goldForKill = 0;           // coins earned in this match (shares, kills, map coins)
  bool _victory = false;         // human: owns the whole arena

  // ---- Experience, growth and kill combos (PlayerGrowth.cpp)
  int _currentXP = 0;            // towards the next level; may go below 0
  int _level = 1;
  int Level() const { return _level; }
  int _expToGrow = 100;
  Template levelBarTemplate;     // template
  Ref<ProgressCanvas> _currentProgressCanvas;
  int _killCount = 0;
  int KillCount() const { return _killCount; }
  int _serialKillCount = 0;          // human: length of the current streak
  std::map<int, int> comboInMatch;   // streak length -> times reached (lengths come in increasing order)
  float maxTimeCombo = 30;           // seconds: the streak window
  Ref<GameObject> comboEffect;
  int coinCollectedInMap = 0;
  // The human's match is over (final death or victory), after the all-time statistics were
  // written: the quests read the match from here. The composition fills it.
  static inline std::function<void(const Player& human)> onHumanMatchOver;

  // ---- Appearance (PlayerLooks.cpp)
  Ref<GameObject> Skin;          // the car model
  std::string SkinId, zoneSkinID;
  Template PlayerNameObject;     // template of the name label
  Ref<GameObject> _playerNameObject;
  Ref<::PlayerName> playerName;
  Vec3 _playerNameOrigOffset{0, 0, 0};
  Ref<GameObject> miniMapItem, myItemMap;  // template: minimap markers of a bot and of the human
  Color _color;                  // explosion colour
  Color ExplosionColor() const { return _color; }

  // Lifecycle
  void Awake() override;
  void Start() override;  // the creation steps: the registry has set identity by now
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

  // Movement and trail (Player.cpp)
  void OnZoneEnter();            // back home
  void OnZoneExit();             // leaving home
  void OnZoneEnter(Zone* zone);  // into another territory
  void OnZoneExit(Zone* zone);
  void ForceZoneExit(Zone* zone);
  void DrawShape();
  void ClearTrails();
  void UpdateSpeed();
  void StartAnim();

  // Burning and death (PlayerDeath.cpp)
  void Hit(Player* killer);      // the trail was touched; ignored while burning
  Routine BurnTail(float delay); // one burn step after `delay` seconds
  void HitRecursive();
  void Die();
  void LoseTerritory(Player* capturer);  // its whole territory was captured: both die, a kill of the capturer
  void KillPlayer(bool fromRvPanel, bool fromVictory);  // the human's final death
  void Respawn();
  void DelayedShowRVPanel();     // the hub offers the revive
  void setKilledBy(Player* killer);  // the revive offer's texts
  void CopyZone();               // the human's territory snapshot for the end screen
  void DestroyFX();
  bool checkBotInScene() const;  // within the gameplay camera's view radius

  // Share, ranking and crown (PlayerShare.cpp)
  void SetPercent();
  void setTopHighest();
  void endTop1();
  void setPlayerIndexIcon(int topIndex);
  void SetKing(bool king) { _isKing = king; }
  void MatchWon();               // 2 s after a victory
  // Share-gain rewards, Δ in percentage points: the feedback text ("+1.25%", empty when it
  // rounds to 0.00 or less) and the coins of a human (Δ × 50, truncated).
  static std::string ShareFeedbackText(float delta);
  static int ShareCoins(float delta);

  // Experience and kills (PlayerGrowth.cpp)
  void AddXp(int amount);
  void SetKillCount(int value);
  static int caculateCoinBySkillMultiple(int multible);
  void timeOutComboKill();
  std::pair<int, int> BestCombo() const;  // largest streak length and its count; (0, 0) when none

  // Appearance (PlayerLooks.cpp)
  void SetColor(Color color);
  void reFreshPlayerName(const std::string& nameChange);

  LineRenderer* TrailLine() const { return _trailLine; }
  LineRenderer* BurningLine() const { return _burningLine; }
  EdgeCollider2D* TrailEdges() const { return _trailCollider; }

private:
  void Steer(float& speed, float& turnFactor, Quat& target);
  void SampleTrail(float dt);
  void QueueAstarBox(Vec3 centre);
  void MakeNameLabel();
  void MakeCrown();
  void MakeLevelBar();
  void SetCrownOffset();
  float CarCrownOffset() const;
  void DestroyFollowers();        // crown, name label and level bar
  bool NearestTrailPoint(Vec2 to, int& index) const;

  Rigidbody2D* _body = nullptr;
  LineRenderer* _trailLine = nullptr;
  LineRenderer* _burningLine = nullptr;
  EdgeCollider2D* _trailCollider = nullptr;
  TrailCollider* _trailMarker = nullptr;
  Ref<GameObject> _trailColliderGo;
  std::vector<Vec2> _colliderPoints;  // reused buffer for the trail collider
  Quat _skinContainerRest{1, 0, 0, 0};  // the container's rotation as authored
};
