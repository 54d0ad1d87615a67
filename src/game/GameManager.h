// GameManager: the game controller. Runs start-up (stored state, difficulty), starts a match
// on Play, keeps the arena filled with bots (one a frame), forwards trail boxes to the
// pathfinding grid a frame late, zooms the gameplay camera as the human grows, and schedules
// the end of a match. Difficulty and speed values live here too, and (GameManagerEconomy.cpp,
// GameManagerLives.cpp) coins, the best share, the player's settings, the home badges, the
// reminder notification, the screenshot share and lives.
//
// - Whatever the player earns or spends is stored at the moment it changes.
// - SpendCoins refuses (false, nothing spent) when the balance is short: no caller can drive
//   the balance below 0.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bots/BotRoster.h"
#include "game/VideoRewardCompletedResult.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

class Camera;
class CollectObjectManager;
struct Image;
class ShopBuyEnergy;
class TimeCountDownController;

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

  // Consent is given: a player who has not finished the tutorial plays it now.
  void checkIntro();
  void introComplete();  // the tutorial has ended at home
  bool introRunning = false;  // the tutorial's match is on: the human's death there is no game over
  void loadFlashScreenComplete();  // the loading screen has handed over: the music may play
  void Play(bool inMap);
  // A match asked for while `startElsewhere` is set goes to it instead (lives permitting), to
  // be started on a game scene of its own; true: taken. The window's recorder sets it.
  std::function<bool(bool inMap)> startElsewhere;
  void ReplayEndGame();  // the end screen's replay: a match, or the energy offer without lives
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

  // ---- Coins, best share, settings, badges (GameManagerEconomy.cpp)
  static constexpr int CointPerKill = 10;
  static constexpr int kShopBadgeCoins = 5000;  // the shop badge shows from this balance on
  static inline const std::string playerCoin = "playerCoin";
  static inline const std::string PLAYER_PREFS_BEST_SCORE = "PLAYER_PREFS_BEST_SCORE";
  static inline const std::string PLAYER_PREFS_VIBRATION = "PLAYER_PREFS_VIBRATION";
  static inline const std::string PLAYER_PREFS_SOUND = "PLAYER_PREFS_SOUND";
  static inline const std::string PLAYER_PREFS_MUSIC = "PLAYER_PREFS_MUSIC";
  Ref<GameObject> shopNotification;  // the dot on the shop tile
  Ref<GameObject> notifDailly;       // the dot on the daily-reward tile
  int timeLoopCheckGameNotification = 900;  // seconds: the reminder's shortest delay
  bool isloadedFlashScreen = false;         // the splash (loading) is over: music may play
  // Draws the screen as it stands into `out`; false when there is no picture. main installs it.
  std::function<bool(Image& out)> captureScreen;

  int Coins() const { return _coins; }
  void AddCoins(int nb);   // nb >= 0; a negative amount is refused with a log line
  // The end screen's payout of a match: the amount and the balance before it are stored first,
  // so a kill at any moment of it leaves either nothing paid and the record, or the coins
  // paid; settleMatchPayout, at start-up, completes the first and clears the record of the
  // second (GameManagerPayout.cpp).
  static inline const std::string endGamePayout = "endGamePayout";
  void PayMatchCoins(int nb);
  void settleMatchPayout();
  bool SpendCoins(int nb); // false, nothing spent, when nb < 0 or the balance is short
  static int GetCoinsRewardFromScore(float score);  // percent -> coins, halves to even
  static int GetCoinsRewardFromKill(int kill) { return kill * CointPerKill; }
  void checkRuleShowShopNotification();
  float BestScore() const { return _bestScore; }  // percent
  void SetBestScore(float newBest);
  void CheckBestScore(float share);  // the human's share at its death or victory
  void UpdateBestScoreForLevel();
  bool Vibrations() const { return _vibrations; }
  bool Sound() const { return _sound; }
  bool Music() const { return music; }
  bool SetVibration();  // each flips, stores and returns the new state
  bool SetSound();
  bool SetMusic();
  void playVibration();
  void playSoundClick() {}  // the click hook of every button: no sound of its own
  void PlaySound(std::string_view effect);  // an effect when sound is on
  void checkDailyLoginNotification();
  void checkShowGameNotification();
  void shareOnScocial();
  std::function<void()> onShared;  // after each share: the quests count it

  // ---- Lives and the mini-map account (GameManagerLives.cpp)
  static inline const std::string LAST_TIME_UPDATELIFE_BY_TIME = "LAST_TIME_UPDATELIFE_BY_TIME";
  static inline const std::string miniMapTimeRemain = "mini_map_time_remain";
  static constexpr int kMiniMapPrice = 3000;     // coins
  static constexpr int kMiniMapPurchase = 900;   // seconds of mini-map a purchase adds
  int maxLife = 30, firstGameLife = 20;
  int timeAddLife = 900;  // seconds per refilled life
  Ref<TimeCountDownController> timeCountdown;  // the refill countdown
  Ref<ShopBuyEnergy> shopEnergy;               // the energy purchase pop-up
  int lifeCount() const { return _lifeCount; }
  void setLifeCount(int v);
  bool isDownEnergy() const;  // a match start costs a life once the player has led or streaked 5
  void checkLifeCountDown(int secondPassed, bool force);
  void addMoreLife();
  void showPopBuyEnergy();
  int timeRemainMiniMap() const;
  void setTimeRemainMiniMap(int seconds);
  void addMinimapTime(int secondAdd);
  void buyMinimapInGamePlay();

  // ---- Video rewards and the revive offer (GameManagerVideo.cpp)
  int numLifeWatchvideo = 10;          // lives per energy video
  int numGoldWatchVideo = 3000;        // coins per gift
  int timeCountDownFreeGift = 7200;    // seconds between two free gifts
  bool isWatchVideoEnergyFirstTime = false;
  bool energyVideoOffered = false;     // the energy-video offer is up (its badge shows)
  void checkCanWatchVideoMoreLife();
  void watchVideoToMoreLife();
  void confirmedWatchVideoMoreLife();
  void onWatchVideoMoreComplete(VideoRewardCompletedResult result);
  void watchVideoToPlayGame();
  void onWatchVideoPlayGameComplete(VideoRewardCompletedResult result);
  void watchVideoToRepawn();
  // The revive offer's buttons. With `deferChoice` set (a match being recorded), the answer
  // is handed to it, to be acted on at the next frame's start, where a replay repeats it;
  // true: taken. Otherwise it acts at once.
  enum class ReviveChoice { Revive, Decline };
  std::function<bool(ReviveChoice)> deferChoice;
  void ChooseRevive(ReviveChoice choice);
  void ActOnRevive(ReviveChoice choice);  // the answer's effect, now
  std::function<void()> onHumanOut;  // the human's final death or victory: its match is over
  void extraLifeRepawn(VideoRewardCompletedResult result);
  void killPlayerNow();
  void DismissRewardedVideo();
  int AddLivesFromVideo();  // up to numLifeWatchvideo, never past maxLife; the lives added
  // Home widgets of the offers (scene)
  Ref<GameObject> lifeNotif;                         // badge of the energy-video button
  Ref<TimeCountDownController> timeCountdownViewAds;  // until the next energy video
  Ref<GameObject> goldNotif;                         // the gift is ready
  Ref<GameObject> giftExtra;                         // the next gift is a big one
  Ref<TimeCountDownController> timeCountDownRecieveGold;  // until the next free gift
  static inline const std::string FreeGift = "FreeGift";
  static inline const std::string RecieveGiftCount = "RecieveGiftCount";
  // Unlocks a random locked skin (any kind, or zone/trail/emoji only) and returns its
  // picture's name; none when nothing is left to unlock. Set by the skins; none: no skins.
  std::function<std::optional<std::string>(bool anyKind)> unLockRandomItem;
  static bool IsBigGift(int giftsReceived) { return giftsReceived > 0 && giftsReceived % 10 == 0; }
  void checkCanWatchVideoReceiveGold();
  void onCountDownReceiveGoldComplete();
  void confirmWatchRecieveGold();
  void startWatchVideoReceiveGold();
  void receive5000Gold(VideoRewardCompletedResult result);
  int SecondsToNextGift() const;  // 0: ready
  // Double coins on the end screen: the button is disabled from the tap, whatever follows.
  void watchVideoToDoubleGold();
  void doubleCoinEndGame(VideoRewardCompletedResult result);

private:
  void LoadLives();  // start-up refill for the time the game was closed
  void ShowNotEnoughEnergy();
  Routine WaitAnalyticsReady();
  int _lifeCount = 0;
  void LoadEconomy();   // coins (creation step)
  void LoadSettings();  // best share and the three settings (first-enable step)
  Routine ShareAtEndOfFrame();
  int _coins = 0;
  float _bestScore = 0;
  bool _vibrations = true, _sound = true, music = true;

  Routine GameStart();
  Routine DelayedGameOver(float delay, bool drawing);

  static inline GameManager* _instance = nullptr;
  bool _isMapsGame = false, _isMultiGame = false;
  bool _firstEnableDone = false;
  std::vector<AstarBox> _AstarRecalculationDelayedFrame, _AstarRecalculation;
  double lastTimeOutFocus = 0;
};
