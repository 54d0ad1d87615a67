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
#include <string>
#include <vector>

#include "common/MyAction.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class Canvas;
class GameObject;
class InputField;
class Player;
class RatingPanel;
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
  // Pop-ups over every screen
  Ref<ShopBuyEnergy> energyPopup;
  Ref<RatingPanel> ratingPanel;
  // Match HUD
  std::vector<Ref<UIRealTimeRankingElement>> rankingElements;
  Ref<UIRealTimeRankingElement> localPlayerRanking;
  Ref<Text> GameScoreText, KillText;
  std::function<VisualFeedback*(RectTransform& parent)> feedbackTemplate;  // the pop-up text
  // Game over
  Ref<Text> GameOverScoreText, GameOverKillText, GameOverCoinText;
  Ref<Button> HomeButton, ReplayButton;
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

  // Match HUD
  void UpdateScore(float score);       // "12.34%"
  void UpdateKillCount(int killCount); // "x3"
  void UpdateRanking();
  void PlayFeedback(const std::string& text, Color color);
  void checkPlayFeedBack(bool clearNow);
  static std::string getComboLableByCombo(int comboKill);
  static std::string GainText(int coins);  // "+15", the text of a coin gain

  // Game over: the match's result from the human. The coins earned in the match are banked
  // (once per match), the best streak and the seconds at rank 1 are shown.
  void SetGameOverScore(int coinsEarned, int bestStreak, float secondsAtTop);
  // The back key (Escape on desktop): from the end screen home; at home the quit question.
  void Update() override;
  void OnBackKey();

private:
  void ShowGroups(bool home, bool game, bool gameOver);
  void SetGameOverResult(float share, int kills);
  void RunFeedback(const std::string& text, Color color);
};
