/*
 * Switches the hub between its home, match and game-over groups and writes the game's numbers into
 * their widgets. Start wires the buttons to the screen changes, which go through ShowGroups, while
 * the Update... methods push lives, coins, score, kills and ranking into the labels. Pop-ups take
 * a path of their own: PlayFeedback queues them in lstFeedBack and a timed call shows them one
 * after another. Widgets are optional references, so a group, button or row that isn't set is
 * skipped.
 */
#include "ui/UIManager.h"

#include <cstdio>

#include "bots/NameManager.h"
#include "game/GameManager.h"
#include "game/PopupVideoReward.h"
#include "match/KillComboController.h"
#include "match/Player.h"
#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/InventoryManager.h"
#include "ui/AlertController.h"
#include "ui/HomeSkinPreview.h"
#include "ui/HubText.h"
#include "ui/QuestPanel.h"
#include "ui/ShopController.h"
#include "ui/UIRealTimeRankingElement.h"
#include "ui/VisualFeedback.h"

UIManager* UIManager::Instance = nullptr;

namespace {
// The OwnerID by which UpdateRanking recognises the human among the sorted players.
constexpr int kHumanOwner = 1;
using HubText::KillLabel;
using HubText::SetText;
using HubText::TwoDecimals;
}  // namespace

// ---- Lifecycle

void UIManager::Awake() {
  // The first instance keeps the slot; a later one leaves it alone, and OnDestroy empties it only
  // for the instance that holds it.
  if (!Instance) Instance = this;
  isShowRatingApp = PlayerPrefs::GetInt("RatingMe", 0) == 1;
  // Counts this launch too: with nothing stored it becomes 1. The key's spelling must stay as it
  // is, or the stored count would start again.
  timeLogined = PlayerPrefs::GetInt("timLoginged", 0) + 1;
  PlayerPrefs::SetInt("timLoginged", timeLogined);
  isTop1 = PlayerPrefs::GetInt("is_top_1", 0) == 1;
  screenItems.Load();  // the gallery of earlier launches
}

void UIManager::Start() {
  // Filled without notifying, so that showing the stored name doesn't count as an edit by the
  // player.
  if (references.NameField) references.NameField->SetTextWithoutNotify(NameManager::GetPlayerName());
  if (InputField* field = references.NameField.get())
    field->onEndEdit.AddListener([this](const std::string& name) { EndEditPlayerName(name); });
  if (Button* play = references.PlayButton.get())
    play->onClick.AddListener([] {
      if (GameManager* game = GameManager::api()) game->Play(false);
    });
  if (Button* home = references.HomeButton.get()) home->onClick.AddListener([this] { Home(); });
  if (Button* replay = references.ReplayButton.get()) replay->onClick.AddListener([this] { ReplayEndGame(); });
  if (Button* watch = endRefs.WatchReplayButton.get()) watch->onClick.AddListener([this] { WatchEndReplay(); });
  if (Button* share = endRefs.ShareButton.get())
    share->onClick.AddListener([] {
      if (GameManager* game = GameManager::api()) game->shareOnScocial();
    });
  if (Button* gallery = endRefs.GalleryButton.get()) gallery->onClick.AddListener([this] { ShowPokedex(); });
  if (Button* close = endRefs.GalleryClose.get()) close->onClick.AddListener([this] { HidePokedex(); });
}

void UIManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// ---- Screens

void UIManager::ShowGroups(bool home, bool game, bool gameOver) {
  if (references.Home) references.Home->SetActive(home);
  if (references.Game) references.Game->SetActive(game);
  if (references.GameOver) references.GameOver->SetActive(gameOver);
}

bool UIManager::IsShown(const Ref<GameObject>& group) const { return group && group->activeSelf(); }

void UIManager::Home() {
  LeaveEndScreen();
  showHomeSkin();
  if (InventoryManager* inv = InventoryManager::instance) inv->IsOnMenu = true;
  ShowGroups(true, false, false);
  // Read again on each return, so a best score set in the last match appears; without a
  // GameManager the old display stays.
  if (GameManager* game = GameManager::api()) SetBestScore(game->BestScore());
  DisplayHomeSelectedSkin();
  ReturnHome();
}

void UIManager::ShowGame() {
  if (InventoryManager* inv = InventoryManager::instance) inv->IsOnMenu = false;
  ShowGroups(false, true, false);
  // A new match starts from a clean HUD: the last match's pop-ups and rows are gone.
  lstFeedBack.clear();
  // The pending call must go together with the queue. Left running, it would remove the new
  // match's first pop-up from the queue before its time was up.
  CancelInvoke("reCheckPlayFeedBack");
  UpdateScore(0);
  UpdateKillCount(0);
  // Hidden until UpdateRanking finds the human below the listed rows.
  if (references.localPlayerRanking) references.localPlayerRanking->SetDisplay(false);
  refreshMiniMap();
  if (Camera* end = endRefs.GameOverCamera.get()) end->gameObject().SetActive(false);
  const GameManager* game = GameManager::api();
  // HideUI takes away only the leaderboard and the game bar; the Game group itself stays active.
  // Both are set on each match start, so turning the flag off brings them back.
  const bool hide = game && game->HideUI;
  for (const Ref<GameObject>* o : {&references.Leaderboard, &references.GameBar})
    if (*o) (*o)->SetActive(!hide);
  _replayAtMatchStart = latestReplay ? latestReplay() : std::string();
}

void UIManager::Update() {
  if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Back)) OnBackKey();
  KeepEndZoneFramed();
}

// The checks run from the topmost layer down, and the first that applies ends the handling, so one
// press closes one thing. Game over leads home, home asks before quitting, and with neither shown,
// as during a match, the key does nothing.
void UIManager::OnBackKey() {
  if (references.shop && references.shop->IsShowing()) return;  // the shop takes its own back key
  if (QuestPanel* quests = QuestPanel::Instance; quests && (quests->IsOpen() || quests->IsDailyOpen()))
    return;  // so do the quests and the calendar
  AlertController* alert = AlertController::api();
  if (alert && alert->isShowing) return;  // the open alert is answered first
  if (IsShown(references.GameOver)) {
    Home();
    return;
  }
  if (IsShown(references.Home) && alert) alert->showAlert("Do you wanna quit game?", [] { Application::Quit(); }, true);
}

void UIManager::UpdateLives(int lives) {
  const std::string shown = std::to_string(lives);
  for (const Ref<Text>* t :
       {&references.txtHomeLifeCount, &references.txtLifeCount, &references.txtShopLifeCount, &references.endGameLifeCount})
    SetText(*t, shown);
}

void UIManager::SetGameOverResult(float share, int kills) {
  SetText(references.GameOverScoreText, TwoDecimals(share) + "%");
  SetText(references.GameOverKillText, KillLabel(kills));
}

// ---- Home

void UIManager::showHomeSkin() {
  if (canRatingApp() && PopupVideoReward::connectedInternet && isReceivedQuestReward) StartDelayedRatingOffer();
  if (references.homeSkin) references.homeSkin->show(true);
}
void UIManager::hideHomeSkin() {
  if (references.homeSkin) references.homeSkin->show(false);
}
void UIManager::DisplayHomeSelectedSkin() {
  if (references.homeSkin) references.homeSkin->DisplayHomeSelectedSkin();
}
void UIManager::showHomeZoneUsing() {
  if (references.homeSkin) references.homeSkin->showHomeZoneUsing();
}
void UIManager::showHomeTrailUsing() {
  if (references.homeSkin) references.homeSkin->showHomeTrailUsing();
}
void UIManager::UpdateHomeCubeColor() {
  if (references.homeSkin) references.homeSkin->UpdateHomeCubeColor();
}
void UIManager::ShowSkins() {
  if (references.homeSkin) references.homeSkin->ShowSkins();
}
void UIManager::HideSkin() {
  if (references.homeSkin) references.homeSkin->HideSkin();
}
// The flag is stored even when there is no homeSkin to show it.
void UIManager::SetSkinNotif(bool on) {
  skinNotif = on;
  if (references.homeSkin) references.homeSkin->SetNotif(on);
}

// The text and the bar have different sources: the text is the stored kill total, while the bar
// turns the percentage into a fraction, so 45 fills 0.45 of it.
void UIManager::SetBestScore(float bestScore) {
  SetText(references.BestScoreText, std::to_string(PlayerPrefs::GetInt("totalKillAlltime", 0)));
  if (references.BestBar) references.BestBar->fillAmount = bestScore / 100.0f;
}

void UIManager::UpdateCoins(int nb) {
  const std::string shown = std::to_string(nb);
  SetText(references.CoinsCounter, shown);
  SetText(references.txtShopNormalCoin, shown);
  SetText(references.txtEndGameCoin, shown);
}

void UIManager::SetPlayerName(const std::string& name) {
  if (NameManager::Instance) NameManager::Instance->SetPlayerName(name);
}

void UIManager::EndEditPlayerName(const std::string& name) {
  InputField* field = references.NameField.get();
  if (name.empty()) {
    // An emptied field keeps the name the player already has.
    if (field) field->SetTextWithoutNotify(NameManager::GetPlayerName());
    return;
  }
  // Written back without notifying, since a notification from inside the end-edit handler could
  // call it again.
  if (field) field->SetTextWithoutNotify(name);
  SetPlayerName(name);
}

// ---- Match HUD

void UIManager::UpdateScore(float score) { SetText(references.GameScoreText, TwoDecimals(score) + "%"); }

void UIManager::UpdateKillCount(int killCount) { SetText(references.KillText, KillLabel(killCount)); }

// Fills the rows from the top of the sorted list, then gives the human an extra row if none of
// those was theirs. With five rows and the human eighth, the rows show places 1 to 5 and the extra
// row shows 8; with the human third, the extra row is hidden.
void UIManager::UpdateRanking() {
  ZoneManager* registry = ZoneManager::instance;
  if (!registry) return;
  const std::vector<Player*>& sorted = registry->GetSortedPlayerList();  // also the ranking pass
  if (sorted.empty()) return;
  std::vector<Ref<UIRealTimeRankingElement>>& rows = references.rankingElements;

  auto fill = [](UIRealTimeRankingElement& row, const Player& p, int position) {
    row.SetDisplay(true);
    row.Set(p._zonePercent, p.PlayerName, position);
    // A player without a zone leaves the row with the colours it had.
    if (const Zone* zone = p.PlayerZone()) row.SetBarColor(zone->color, zone->ShadowColor, zone->ScoreColor);
  };

  bool humanShown = false;
  size_t k = 0;
  for (; k < rows.size() && k < sorted.size(); ++k) {
    // An empty slot still uses up its place, so the next row keeps its true position. If the human
    // falls on it, humanShown stays false and the extra row takes over.
    if (!rows[k]) continue;
    fill(*rows[k], *sorted[k], int(k) + 1);
    if (sorted[k]->OwnerID == kHumanOwner) humanShown = true;
  }
  // Continues from the same k, so with three players and five rows the last two are hidden.
  for (; k < rows.size(); ++k)
    if (rows[k]) rows[k]->SetDisplay(false);

  UIRealTimeRankingElement* extra = references.localPlayerRanking.get();
  if (!extra) return;
  if (humanShown) {
    extra->SetDisplay(false);
    return;
  }
  for (size_t j = 0; j < sorted.size(); ++j)
    if (sorted[j]->OwnerID == kHumanOwner) {
      fill(*extra, *sorted[j], int(j) + 1);
      return;
    }
  // No human in the arena (the home screen): the extra row stays as it was.
}

// The entry being shown stays at the front of the queue, so a size of 1 means nothing else is on
// display and this one starts at once. A second one makes the size 2 and waits for the timer.
void UIManager::PlayFeedback(const std::string& text, Color color) {
  lstFeedBack.emplace_back([this, text, color](const std::vector<Json>&) { RunFeedback(text, color); }, "feedback");
  if (lstFeedBack.size() <= 1) checkPlayFeedBack(false);
}

// With clearNow the front entry has had its time and is removed before the next one runs. For two
// queued pop-ups the first runs, then after kFeedbackSeconds the second, and one interval later
// the queue is empty and no further call is scheduled. The next PlayFeedback then starts the chain
// again.
void UIManager::checkPlayFeedBack(bool clearNow) {
  if (clearNow && !lstFeedBack.empty()) lstFeedBack.pop_front();
  if (lstFeedBack.empty()) return;
  lstFeedBack.front().Invoke();
  Invoke("reCheckPlayFeedBack", kFeedbackSeconds, [this] { checkPlayFeedBack(true); });
}

void UIManager::RunFeedback(const std::string& text, Color color) {
  GameObject* game = references.Game.get();
  RectTransform* parent = game ? game->GetComponent<RectTransform>() : nullptr;
  // Returning without a pop-up doesn't stall the queue, because checkPlayFeedBack schedules the
  // next step regardless.
  if (!parent || !references.feedbackTemplate) return;
  // Older pop-ups still rising make room above the new one.
  std::vector<VisualFeedback*> older;
  game->GetComponentsInChildren<VisualFeedback>(older);
  for (VisualFeedback* v : older) v->MoveUp();
  // Created after the older ones were collected, so the new pop-up isn't moved up with them.
  if (VisualFeedback* popup = references.feedbackTemplate(*parent)) popup->Pop(text, color);
}

// The plus sign is fixed, so 25 gives "+25" and 0 gives "+0".
std::string UIManager::GainText(int coins) {
  std::string text = "+";
  text += std::to_string(coins);
  return text;
}

std::string UIManager::getComboLableByCombo(int comboKill) { return KillComboController::getComboLableByCombo(comboKill); }
