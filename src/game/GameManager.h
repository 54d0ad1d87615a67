// GameManager: the game controller. Runs start-up (stored state, difficulty), starts a match
// on Play, keeps the arena filled with bots (one a frame), forwards trail boxes to the
// pathfinding grid a frame late, zooms the gameplay camera as the human grows, and schedules
// the end of a match. Difficulty and speed values live here too.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

class Camera;

// A box queued for the pathfinding grid: centre and half-extents, arena units.
struct AstarBox {
  Vec3 centre;
  Vec3 halfExtents;
};

class GameManager : public Component {
public:
  static GameManager* api() { return _instance; }

  // Scene references
  Ref<GameObject> gameplayCamera;  // Camera + FollowTarget, follows the human in a match
  Ref<GameObject> Background;      // scaled with the camera zoom

  // State
  bool isFinishIntro = false;
  bool isShowedQuestIntro = false;
  bool isPLaying = false;
  bool IsStarted = false;   // three frames after start-up: participants move from then on
  std::string firstDayLogin;
  float CameraMinSize = 20, CameraMaxSize = 30;  // orthographic sizes; 15 and 20 once enabled
  int NbPlayers = 14;
  bool IsMapsGame() const { return _isMapsGame; }
  void SetMapsGame(bool on) { _isMapsGame = on; }
  bool IsMultiGame() const { return _isMultiGame; }
  void SetMultiGame(bool on) { _isMultiGame = on; }
  bool EnableLevelKill = false, EnableLevelZone = false;  // level modes, off unless switched on

  // Difficulty and speeds
  int difficuteLevel = 0;
  int maxDiffLevel = 20;
  int nbPlayerMax = 20, nbPlayerBase = 12, stepPlayerLevel = 2;
  int curObstacle = 5, nbObstacleBase = 5, stepObstacleLevel = 2, nbObstacleMax = 20;
  float PlayerSpeed = 10, IASpeed = 10, PlayerRotationSpeed = 8, IARotationSpeed = 4;  // units/s, turn factors
  int _framerate = 60;
  bool EnableLowFPS = false;
  void calculateDiffLevel();
  void SetSpeedValues(float botMoreSpeed);
  void difficuteLevelUp();
  void SetFPS();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

  void Play(bool inMap);
  void PlayInMap();
  void AdaptCamera();
  void SetZoomValues();
  void AddAstarRecalculation(Vec3 centre, Vec3 halfExtents);     // applied next frame
  void AddAstarRecalculationDelayed(Vec3 centre, Vec3 halfExtents);  // applied a frame later
  void OnApplicationFocus(bool hasFocus);
  bool reloadRequested = false;  // focus was away 60 s or more: the game restarts from loading

  // Obstacles (placed at match start after the tutorial)
  std::vector<Template> lstObstacle;
  std::vector<Ref<GameObject>> lstObstacleAppear;
  void spawObstacle();

  int matchesStarted = 0;

private:
  Routine GameStart();

  static inline GameManager* _instance = nullptr;
  bool _isMapsGame = false, _isMultiGame = false;
  std::vector<AstarBox> _AstarRecalculationDelayedFrame, _AstarRecalculation;
  double lastTimeOutFocus = 0;
};
