// GameManager: the game controller. Runs start-up (stored state, difficulty), starts a match
// on Play, keeps the arena filled with bots (one a frame), forwards trail boxes to the
// pathfinding grid a frame late, zooms the gameplay camera as the human grows, and schedules
// the end of a match. Difficulty and speed values live here too.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bots/BotRoster.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

class Camera;
class CollectObjectManager;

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
  Ref<GameObject> cameraMiniMap;   // Camera of the minimap; none until environments bring one
  Ref<CollectObjectManager> collectManager;  // coins on the map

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
  // Feature flags, all off unless the remote settings switch them on.
  bool EnableLevelKill = false, EnableLevelZone = false;  // levels from kills, from territory
  bool EnableFeedbacks = false;     // floating feedback texts
  bool EnableAntiSuicide = false;   // own trail and obstacles are harmless
  bool EnableSlowTailBurn = false;  // trails burn at half speed
  bool ForceCrownOnPlayer = false, CrownDisabled = false;
  bool HidePlayer = false;          // the human's car is not shown at spawn
  // Switched on by the Validated features of content/features.json (FeatureManager).
  bool EnableMaps = false, EnablePokedex = false, EnableNewZoom = false, EnableBanner = false;
  bool EnableSpeed = false, EnableMediumSpeed = false, EnableSkins = false, EnableNewHome = false;
  bool EnableAchievements = false, UnlockSkins = false, HideUI = false, HidePseudos = false;
  bool EnableCoins = true, EnableNewCutAlgo = true;  // always on: the game has no path without them
  bool AchievementsEnabled() const { return EnableAchievements && !_isMapsGame; }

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
  // Queues a box (centre, half-extents) for the pathfinding grid: queued before a frame's
  // step, it reaches the grid in the following frame.
  void AddAstarRecalculation(Vec3 centre, Vec3 halfExtents);
  void OnGameOver(int score, int kill);  // the human's final death; the end screen takes the result
  // `delay` seconds of game time after the human's final death, the hub shows the end screen.
  void CallDelayedGameOver(float delay, bool drawing);
  void OnApplicationFocus(bool hasFocus);
  bool reloadRequested = false;  // focus was away 60 s or more: the game restarts from loading

  // Obstacles (placed at match start after the tutorial)
  std::vector<Template> lstObstacle;
  std::vector<Ref<GameObject>> lstObstacleAppear;
  void spawObstacle();

  // Bot roster: recorded territories for bots made while no human is in the arena.
  BotRoster botRoster;
  bool isFirstTimeIntro = false;  // the match was the tutorial: nothing is recorded after it
  void loadBotdata() { botRoster.loadBotdata(); }
  std::optional<ZoneData> getRandomBotData() { return botRoster.getRandomBotData(); }
  void saveBotData();

  int matchesStarted = 0;

private:
  Routine GameStart();
  Routine DelayedGameOver(float delay, bool drawing);

  static inline GameManager* _instance = nullptr;
  bool _isMapsGame = false, _isMultiGame = false;
  bool _firstEnableDone = false;
  std::vector<AstarBox> _AstarRecalculationDelayedFrame, _AstarRecalculation;
  double lastTimeOutFocus = 0;
};
