// UIManager: the hub of the user interface. Exactly one of the three screen groups is shown:
// Home (play button, best bar, name field, over the bots roaming the arena), Game (the match
// HUD: live ranking, the human's share, kill counter, streak countdown, pop-up texts) and
// GameOver (the final share and kills, buttons home and to play again). Only Home, ShowGame
// and ShowGameOver switch them. Every other part of the game reaches it through Instance.
//
// - Shares are percent (0 ... 100); times are seconds of game time.
// - The pop-up queue shows one text every kFeedbackSeconds, in the order they were queued.
// - Widgets are found by the names the layout gives them (HubLayout.h), so tests press them.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "common/MyAction.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "ui/ScreenshotItems.h"

class Button;
class Camera;
class LevelListSlot;
class UnlockMapAlert;
class Texture;
class Canvas;
class GameObject;
class HomeSkinPreview;
class ShopController;
class InputField;
class Player;
class RatingPanel;
class RVPanel;
class SettingsBar;
class ShopBuyEnergy;
class TimeCountDownController;
class RectTransform;
class Text;
class UIImage;
class UIRealTimeRankingElement;
class VisualFeedback;

// The widgets the hub drives, by role; the layout fills them in.
struct EditorReferences {
  Ref<Canvas> canvas;
  Ref<GameObject> Home, Game, GameOver;  // the screen groups
  // Home
  Ref<Button> PlayButton;
  Ref<InputField> NameField;
  Ref<UIImage> BestBar;
  Ref<Text> BestScoreText;
  Ref<Text> CoinsCounter, txtShopNormalCoin, txtEndGameCoin;
  Ref<Text> txtHomeLifeCount, txtLifeCount, txtShopLifeCount, endGameLifeCount;  // the life texts
  Ref<TimeCountDownController> lifeCountdown;
  Ref<GameObject> shopBadge, dailyBadge;
  Ref<SettingsBar> settingsBar;
  Ref<HomeSkinPreview> homeSkin;  // the selected car turning, the zone and trail in use
  Ref<ShopController> shop;
  // Pop-ups over every screen
  Ref<ShopBuyEnergy> energyPopup;
  Ref<RatingPanel> ratingPanel;
  // Match HUD
  std::vector<Ref<UIRealTimeRankingElement>> rankingElements;
  Ref<UIRealTimeRankingElement> localPlayerRanking;
  Ref<Text> GameScoreText, KillText;
  std::function<VisualFeedback*(RectTransform& parent)> feedbackTemplate;  // the pop-up text
  Ref<GameObject> Leaderboard, GameBar;  // hidden in a match by the hide-UI flag
  // Game over
  Ref<Text> GameOverScoreText, GameOverKillText, GameOverCoinText;  // GameOverCoinText: the total
  Ref<Button> HomeButton, ReplayButton;
  Ref<RVPanel> rvPanel;  // the revive offer (UIManagerRevive.cpp)
  Ref<Button> btnDobleReward;  // the end screen's double-coins offer
};

// The end screen's result and the gallery (EndScreenLayout and GalleryLayout fill them in).
struct EndScreenReferences {
  Ref<Camera> GameOverCamera;         // draws the territory's copy (layer kEndZoneLayer) in EndZoneFrame
  Ref<RectTransform> EndZoneFrame;    // where the copy shows on the end screen
  Ref<Text> CoinsRewardScore, CoinsRewardKill, txtEndGamePlayerName, txtPlayerGold;
  Ref<UIImage> imgHighestComboSkill;
  Ref<Text> txtHighestComboLable, bestComboText, timeTop1;
  Ref<Button> ShareButton, WatchReplayButton;
  // The gallery
  Ref<GameObject> Pokedex;
  Ref<RectTransform> PokedexContent;
  std::function<GameObject*(RectTransform& parent, int index)> PokedexSlot;  // image child first
  Ref<Button> GalleryButton, GalleryClose;
};

// The map list, the map-unlock pop-up and the mini-map (MapListLayout fills them in).
struct MapListReferences {
  Ref<GameObject> LevelList;            // the list panel
  Ref<RectTransform> LevelListContent;  // the slots' parent
  std::function<LevelListSlot*(RectTransform& parent, int position)> LevelSlot;  // one slot
  Ref<UIImage> MapsBtnBar, MapsBtnBarShadow, MapIcon;  // on the home screen's maps button
  Ref<Button> MapsButton, LevelListClose;
  Ref<GameObject> MapUnlockPanel;
  Ref<RectTransform> MapUnlockPopUp;
  Ref<UIImage> MapUnlockLogo;
  Ref<Text> MapUnlockName;
  Ref<Button> MapUnlockButton;
  Ref<GameObject> miniMapObject;  // the small map in the match HUD
  Ref<UIImage> miniMapImage;
  Ref<TimeCountDownController> timeRemainMiniMap;
  Ref<UnlockMapAlert> unlockMapAlert;  // a newly won environment
};

class UIManager : public Component {
public:
  static UIManager* Instance;
  static constexpr float kFeedbackSeconds = 0.25f;  // between two queued pop-up texts
  static constexpr Color kCoinFeedbackColor{1, 0.92f, 0.016f, 1};  // yellow

  EditorReferences references;
  std::list<MyAction> lstFeedBack;     // pending pop-ups; the head is the one showing
  Ref<Player> victoryPlayer;           // the match ended with the human alive; Home consumes it
  bool isTop1 = false;                 // the human has led a match at least once
  int timeLogined = 0;                 // launches, this one included
  bool isShowRatingApp = false;

  void Awake() override;
  void Start() override;       // the name field shows the player's name; buttons are wired
  void OnDestroy() override;

  // Screens
  void Home();
  void ShowGame();
  void ShowGameOver(bool screenshotZone, Player* victory);
  bool IsShown(const Ref<GameObject>& group) const;

  // Home
  void SetBestScore(float bestScore);  // percent; the text shows the all-time kills
  void UpdateCoins(int nb);
  void UpdateLives(int lives);  // the four life texts
  void SetPlayerName(const std::string& name);
  void EndEditPlayerName(const std::string& name);

  // Skins on the home screen (HomeSkinPreview)
  void showHomeSkin();
  void hideHomeSkin();
  void DisplayHomeSelectedSkin();
  void showHomeZoneUsing();
  void showHomeTrailUsing();
  void UpdateHomeCubeColor();
  void ShowSkins();
  void HideSkin();
  bool SkinNotif() const { return skinNotif; }
  void SetSkinNotif(bool on);
  bool skinNotif = false;

  // Match HUD
  void UpdateScore(float score);       // "12.34%"
  void UpdateKillCount(int killCount); // "x3"
  void UpdateRanking();
  void PlayFeedback(const std::string& text, Color color);
  void checkPlayFeedBack(bool clearNow);
  static std::string getComboLableByCombo(int comboKill);
  static std::string GainText(int coins);  // "+15", the text of a coin gain

  // ---- The end screen and the gallery (UIManagerEndScreen.cpp, UIManagerGallery.cpp)
  static constexpr int kEndZoneLayer = 8;        // the territory's copy: only GameOverCamera draws it
  static constexpr size_t MaxScreenshotNumber = 100;
  EndScreenReferences endRefs;
  ScreenshotItems screenItems;                   // read back at creation
  float endScore = 0;                            // percent
  bool zoneLargerThanTaller = false;             // the copy is wider than tall
  int CoinsRewardTotal = 0;  // the coins the end screen shows: what double coins doubles
  bool isReceivedQuestReward = false;            // a quest reward was collected this launch
  bool newHome = false;                          // the new-home layout flag, read by SetNewHome
  std::string endReplay;                         // this match's kept replay; empty: none
  // The replays are kept by the composition: the newest kept name, whether a name is still
  // kept, and playing one. None: no replay is offered.
  std::function<std::string()> latestReplay;
  std::function<bool(const std::string&)> replayKept;
  std::function<void(const std::string&)> watchReplay;

  // Fills the end screen with the human's result and pays the match's coins: goldForKill plus
  // the coins of the final share (percent), once per call, before any other step, so a step
  // that fails (logged) never costs the player the coins. secondTop1: whole seconds at rank 1.
  void SetGameOverScore(int goldForKill, float endScore = 0, int kill = 0, int highestCombo = 0, int bestComboTime = 0,
                        int secondTop1 = 0, std::shared_ptr<Texture> sprCombosprite = nullptr);
  // "00:5" for 5 s, "1:15" for 75 s, "59:59" below an hour; "1 h 05 min" from an hour on.
  static std::string convertCountDownTimeToText(int totalSecond);
  void SetEndZone();               // shows the territory's copy framed in EndZoneFrame
  bool TakeEndShapeScreenshot();   // the copy photographed into the gallery; false (logged) on failure
  bool TakeMapScreenshot();        // the copy on the whole map, "MapsScreenshot_N.png" for the map list
  void ReplayEndGame();            // the end screen's play-again: no home steps in between
  void WatchEndReplay();           // the end screen's "Watch replay"
  // Offers this match's replay once it is kept: at the end screen's start, and again when the
  // replay is saved after it (a victory shows the end screen in the frame the match ends).
  void RefreshEndReplay();
  void HideEndZone();              // the copy and its camera go (home, a new match)
  bool canRatingApp() const;
  void StartDelayedRatingOffer();  // 1 s on the app's clock, then the rating panel over home
  void SetNewHome();
  void ShowPokedex();
  void HidePokedex();
  static std::shared_ptr<Texture> LoadSprite(const std::string& path);  // none when the file is missing

  // The revive offer over the match; its countdown starts at once (UIManagerRevive.cpp).
  void ShowRVPanel(bool isKillByMySelf);
  void HideRvPanel();  // also stops the countdown
  bool IsRVPanelShown() const;
  // The back key (Escape on desktop): from the end screen home; at home the quit question.
  void Update() override;
  void OnBackKey();

  // ---- Map list, map-unlock pop-up, mini-map (UIManagerMaps.cpp)
  MapListReferences mapRefs;
  std::vector<Ref<LevelListSlot>> levelListSlots;
  void ShowLevelList();
  void PopulateLevelList();
  void HideLevelList();
  void SetSelectedLevelIcon(std::shared_ptr<Texture> icon);
  void ShowMapUnlock(int level);
  void HideMapUnlock();
  void ReturnHome();  // after a match: the map list in map mode, a newly won map announced
  void refreshMiniMap();
  void disableMiniMap();
  void DrawMiniMap();  // the arena, territories in their colours, participants as dots

private:
  void LeaveEndScreen();           // the winner leaves its arena, the copy goes
  void KeepEndZoneFramed();        // the window changed size under the end screen: framed again
  int _framedWidth = 0, _framedHeight = 0;  // pixels: the window the copy was framed for
  void FillEndScreen(int goldForKill, int scoreCoins, float share, int kill, int highestCombo, int secondTop1,
                     const std::shared_ptr<Texture>& sprCombosprite);
  Routine DelayedRatingOffer();
  std::string _replayAtMatchStart;  // the newest kept replay when the match began
  float FillOfMapsBar(int unlocked) const;
  void ShowGroups(bool home, bool game, bool gameOver);
  void SetGameOverResult(float share, int kills);
  void RunFeedback(const std::string& text, Color color);
};
