// UIManager: the end screen. The human's result and its coins, the territory's copy framed by
// the end screen's camera and photographed into the gallery (and, on a map, for the map list),
// "Watch replay", play again, and the rating offer.
#include <algorithm>
#include <cstdio>
#include <exception>

#include "bots/NameManager.h"
#include "common/LocalDateTime.h"
#include "game/GameManager.h"
#include "game/MapDatas.h"
#include "game/MapsManager.h"
#include "game/PopupVideoReward.h"
#include "match/KillComboController.h"
#include "match/Player.h"
#include "match/Playground.h"
#include "match/ZoneManager.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "ui/EndZoneFraming.h"
#include "ui/HomeSkinPreview.h"
#include "ui/HubText.h"
#include "ui/LevelListSlot.h"
#include "ui/RatingPanel.h"
#include "ui/TimeCountDownController.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kTag = "ENDSCREEN";
constexpr float kCameraDistance = 50;     // arena units in front of the copy
constexpr double kRatingOfferDelay = 1;   // seconds on the app's clock

using HubText::SetText;
using HubText::TwoDecimals;

// One step of the end screen: a failure is logged and the next steps still run.
template <class F> void Step(const char* name, F&& run) {
  try {
    run();
  } catch (const std::exception& e) {
    Log::Error(kTag, std::string("the end screen's step '") + name + "' failed: " + e.what());
  }
}

GameObject* EndCopy() { return ZoneManager::instance ? ZoneManager::instance->EndZone.get() : nullptr; }

// The copy's bound on the arena (it is drawn where its territory lay), arena units.
bool CopyBounds(const GameObject& copy, Vec2& centre, Vec2& size) {
  const MeshRenderer* r = copy.GetComponent<MeshRenderer>();
  if (!r || !r->mesh || r->mesh->vertices().empty()) return false;
  const Bounds& b = r->mesh->bounds();
  const Vec3 c = copy.transform().LocalToWorld() * glm::vec4(b.center, 1);
  const Vec3 s = b.size() * copy.transform().localScale;
  centre = {c.x, c.y};
  size = {std::abs(s.x), std::abs(s.y)};
  return true;
}

// The camera straight over `centre`, looking at the plane.
void Aim(Camera& camera, Vec2 centre) {
  camera.transform().SetPosition(Vec3(centre, -kCameraDistance));
  camera.transform().localRotation = Quat(1, 0, 0, 0);
}

// The camera's view of the copy alone, W x H pixels, with the centred square cut out.
bool PhotographSquare(Scene& scene, Camera& camera, Vec2 centre, Vec2 bound, Image& out) {
  RenderSystem* render = scene.FindSystem<RenderSystem>();
  if (!render) return false;
  const int w = std::max(1, render->targetWidth() / 2), h = std::max(1, render->targetHeight() / 2);
  const EndZoneFraming::Square square = EndZoneFraming::SquareOf(w, h);
  const float vx = camera.viewportX, vy = camera.viewportY, vw = camera.viewportWidth, vh = camera.viewportHeight;
  const float size = camera.orthographicSize;
  const Vec3 at = camera.transform().position();
  camera.viewportX = camera.viewportY = 0;
  camera.viewportWidth = camera.viewportHeight = 1;
  camera.orthographicSize = EndZoneFraming::OrthographicSizeFor(bound, square.side, h);
  Aim(camera, centre);
  Image frame;
  const bool drawn = render->RenderToImage(frame, w, h, &camera);
  camera.viewportX = vx;
  camera.viewportY = vy;
  camera.viewportWidth = vw;
  camera.viewportHeight = vh;
  camera.orthographicSize = size;
  camera.transform().SetPosition(at);
  if (!drawn || frame.width != w || frame.height != h) return false;
  out = Image(square.side, square.side);
  for (int row = 0; row < square.side; ++row)
    std::copy_n(frame.pixels.begin() + (ptrdiff_t(row + square.y) * w + square.x) * 4, size_t(square.side) * 4,
                out.pixels.begin() + ptrdiff_t(row) * square.side * 4);
  return true;
}
}  // namespace

// ---- Showing the end screen

void UIManager::ShowGameOver(bool /*screenshotZone*/, Player* victory) {
  if (victory) victoryPlayer = victory;
  ShowGroups(false, false, true);
  ZoneManager* registry = ZoneManager::instance;
  Player* human = victory ? victory : (registry ? registry->myPlayer.get() : nullptr);
  if (human) SetGameOverResult(human->_zonePercent, human->_killCount);
  GameManager* game = GameManager::api();
  // Once per match: a won match's end can be shown again while the winner stands there.
  const bool ended = human && game && game->isPLaying;
  if (ended) {
    std::pair<int, int> best{0, 0};  // the longest streak, how often it was reached
    if (!human->comboInMatch.empty()) best = *human->comboInMatch.rbegin();
    const KillComboController* combos = KillComboController::Instance;
    SetGameOverScore(human->goldForKill, human->_zonePercent, human->_killCount, best.first, best.second,
                     int(human->totalTimeTop1), combos && best.first > 0 ? combos->getSpriteCombo(best.first) : nullptr);
  }
  Step("territory", [this] { SetEndZone(); });
  if (ended) {
    Step("photograph", [this] { TakeEndShapeScreenshot(); });
    if (game->IsMapsGame())
      if (const MapsManager* maps = MapsManager::Instance; maps && endScore >= maps->GetBestForCurrentLevel() - 1e-4f)
        Step("map photograph", [this] { TakeMapScreenshot(); });
  }
  if (!victory && registry && registry->myPlayer) scene().Destroy(&registry->myPlayer->gameObject());
  // The match is over once its result is shown: the next press of play starts another.
  if (game) game->isPLaying = false;
  if (canRatingApp() && PopupVideoReward::connectedInternet && isTop1) StartDelayedRatingOffer();
}

void UIManager::SetGameOverScore(int goldForKill, float share, int kill, int highestCombo, int /*bestComboTime*/,
                                 int secondTop1, std::shared_ptr<Texture> sprCombosprite) {
  endScore = share;
  GameManager* game = GameManager::api();
  const int scoreCoins = GameManager::GetCoinsRewardFromScore(std::max(share, 0.0f));
  CoinsRewardTotal = std::max(goldForKill, 0) + scoreCoins;
  // Paid first: whatever fails below, the match's coins are the player's.
  if (game) game->PayMatchCoins(CoinsRewardTotal);

  Step("mini-map", [this, game] {
    // What is left of the mini-map's time is kept for the next match; its countdown stops, so
    // running out at home cannot take it away.
    TimeCountDownController* countdown = mapRefs.timeRemainMiniMap.get();
    if (!game || !countdown || !countdown->isRunning()) return;
    game->setTimeRemainMiniMap(std::max(0, countdown->getTimeLeft()));
    countdown->stopCountDown();
  });
  if (game) game->isPLaying = false;
  Step("result", [&] { FillEndScreen(goldForKill, scoreCoins, share, kill, highestCombo, secondTop1, sprCombosprite); });
  Step("replay", [this] {
    endReplay.clear();
    RefreshEndReplay();
  });
  Step("bots", [game] {
    if (game) game->saveBotData();
  });
  SetText(references.GameOverScoreText, TwoDecimals(share) + "%");
}

void UIManager::RefreshEndReplay() {
  if (!endReplay.empty()) return;
  // Only a replay saved since the match began is this match's.
  const std::string latest = latestReplay ? latestReplay() : std::string();
  if (!latest.empty() && latest != _replayAtMatchStart) endReplay = latest;
  // Where nothing can play a replay (the browser, headless runs) the button is not offered.
  if (endRefs.WatchReplayButton) endRefs.WatchReplayButton->gameObject().SetActive(!endReplay.empty() && watchReplay);
}

void UIManager::FillEndScreen(int goldForKill, int scoreCoins, float share, int kill, int highestCombo, int secondTop1,
                              const std::shared_ptr<Texture>& sprCombosprite) {
  SetText(endRefs.CoinsRewardScore, GainText(scoreCoins));
  SetText(endRefs.CoinsRewardKill, GainText(std::max(goldForKill, 0)));
  SetText(references.GameOverCoinText, GainText(CoinsRewardTotal));
  SetText(references.GameOverKillText, HubText::KillLabel(kill));
  SetText(endRefs.txtEndGamePlayerName, NameManager::GetPlayerName());
  SetText(references.GameOverScoreText, TwoDecimals(share) + "%");
  if (UIImage* icon = endRefs.imgHighestComboSkill.get()) {
    icon->texture = sprCombosprite;
    icon->gameObject().SetActive(sprCombosprite != nullptr);
  }
  SetText(endRefs.txtHighestComboLable, getComboLableByCombo(highestCombo));
  SetText(endRefs.bestComboText, HubText::KillLabel(highestCombo));
  if (references.btnDobleReward) references.btnDobleReward->interactable = true;  // one offer per end screen
  SetText(endRefs.timeTop1, convertCountDownTimeToText(secondTop1));
  if (GameManager* game = GameManager::api()) SetText(endRefs.txtPlayerGold, std::to_string(game->Coins()));
}

std::string UIManager::convertCountDownTimeToText(int totalSecond) {
  const int t = std::max(totalSecond, 0);  // a duration; a negative one reads as none
  const int h = t / 3600, m = t / 60 - 60 * h, s = t % 60;
  if (t < 3600) return (m == 0 ? std::string("00") : std::to_string(m)) + ":" + std::to_string(s);
  char text[48];
  std::snprintf(text, sizeof text, "%d h %02d min", h, m);
  return text;
}

// ---- The territory's copy

void UIManager::SetEndZone() {
  GameObject* copy = EndCopy();
  Camera* camera = endRefs.GameOverCamera.get();
  if (!copy || !camera) return;
  copy->layer = kEndZoneLayer;
  copy->SetActive(true);
  Vec2 centre, bound;
  if (!CopyBounds(*copy, centre, bound)) return;
  zoneLargerThanTaller = bound.x >= bound.y;
  camera->gameObject().SetActive(true);
  camera->SetEnabled(true);
  Aim(*camera, centre);
  // The view covers the frame widget, as it is laid out for this window.
  RectTransform* frame = endRefs.EndZoneFrame.get();
  Canvas* canvas = references.canvas.get();
  RenderSystem* render = scene().FindSystem<RenderSystem>();
  if (!frame || !canvas || !render || render->targetWidth() <= 0 || render->targetHeight() <= 0) return;
  scene().System<UISystem>().LayoutAll();
  const UIRect r = frame->canvasRect();
  const Vec2 lo = canvas->CanvasToScreen(r.min), hi = canvas->CanvasToScreen(r.max);
  _framedWidth = render->targetWidth();
  _framedHeight = render->targetHeight();
  const float tw = float(render->targetWidth()), th = float(render->targetHeight());
  camera->viewportX = lo.x / tw;
  camera->viewportY = lo.y / th;
  camera->viewportWidth = (hi.x - lo.x) / tw;
  camera->viewportHeight = (hi.y - lo.y) / th;
  const int side = int(std::min(hi.x - lo.x, hi.y - lo.y));
  camera->orthographicSize = EndZoneFraming::OrthographicSizeFor(bound, side, int(hi.y - lo.y));
}

void UIManager::KeepEndZoneFramed() {
  const Camera* camera = endRefs.GameOverCamera.get();
  if (!camera || !camera->gameObject().activeSelf() || !IsShown(references.GameOver)) return;
  const RenderSystem* render = scene().FindSystem<RenderSystem>();
  if (render && (render->targetWidth() != _framedWidth || render->targetHeight() != _framedHeight)) SetEndZone();
}

void UIManager::HideEndZone() {
  if (Camera* camera = endRefs.GameOverCamera.get()) camera->gameObject().SetActive(false);
  if (ZoneManager* registry = ZoneManager::instance; registry && registry->EndZone) {
    registry->EndZone->SetActive(false);  // out of every view now; destroyed at the frame's end
    scene().Destroy(registry->EndZone.get());
    registry->EndZone = nullptr;
  }
}

bool UIManager::TakeEndShapeScreenshot() {
  GameObject* copy = EndCopy();
  Camera* camera = endRefs.GameOverCamera.get();
  Vec2 centre, bound;
  if (!copy || !camera || !CopyBounds(*copy, centre, bound)) {
    Log::Warning(kTag, "no territory to photograph");
    return false;
  }
  Image square;
  if (!PhotographSquare(scene(), *camera, centre, bound, square)) {
    Log::Warning(kTag, "the territory's photograph could not be drawn: the gallery is unchanged");
    return false;
  }
  const std::string path = ScreenshotItems::NewFileName(square.width, square.height, LocalDateTime::Now());
  if (!square.SavePngToDataFolder(path)) {
    Log::Warning(kTag, "the territory's photograph could not be written to " + path + ": the gallery is unchanged");
    return false;
  }
  Log::Info(kTag, "Took screenshot to: " + AppData::Folder() + "/" + path);
  screenItems.Add(path, endReplay, MaxScreenshotNumber);
  screenItems.Save();
  return true;
}

bool UIManager::TakeMapScreenshot() {
  const MapsManager* maps = MapsManager::Instance;
  const MapDatas* map = maps ? maps->GetCurrentLevel() : nullptr;
  GameObject* copy = EndCopy();
  Camera* camera = endRefs.GameOverCamera.get();
  const Playground* arena = Playground::Instance;
  const GameObject* ground = arena ? &arena->gameObject() : nullptr;
  Vec2 centre, bound;
  if (!map || !copy || !camera || !ground || !CopyBounds(*ground, centre, bound)) return false;
  // The copy over the whole map: framed by the arena's bound rather than its own.
  Image square;
  const Color background = camera->backgroundColor;
  camera->backgroundColor = Color{0.93f, 0.95f, 0.98f, 1};
  const bool drawn = PhotographSquare(scene(), *camera, centre, bound, square);
  camera->backgroundColor = background;
  if (!drawn) {
    Log::Warning(kTag, "the map's photograph could not be drawn");
    return false;
  }
  const std::string path = LevelListSlot::ScreenshotFileName(map->m_Order);
  if (!square.SavePngToDataFolder(path)) return false;
  Log::Info(kTag, "Took map screenshot to: " + AppData::Folder() + "/" + path);
  return true;
}

// ---- Leaving the end screen

void UIManager::LeaveEndScreen() {
  if (Player* won = victoryPlayer.get()) {
    won->KillPlayer(false, true);
    won->Die();
    scene().Destroy(&won->gameObject());  // the winner stood on its arena behind the end screen
    victoryPlayer = nullptr;
  }
  HideEndZone();
}

void UIManager::ReplayEndGame() {
  GameManager* game = GameManager::api();
  if (!game) return;
  LeaveEndScreen();
  // Straight into the next match: the home screen's steps (a map unlocked, the rating offer)
  // wait for the next time the player goes home.
  if (game->lifeCount() > 0) {
    game->ReplayEndGame();
    return;
  }
  Home();  // no energy: its offer over the home screen
  game->ReplayEndGame();
}

void UIManager::WatchEndReplay() {
  if (endReplay.empty() || !watchReplay) return;
  if (replayKept && !replayKept(endReplay)) {
    Log::Info(kTag, "the replay " + endReplay + " is no longer kept");
    if (endRefs.WatchReplayButton) endRefs.WatchReplayButton->gameObject().SetActive(false);
    return;
  }
  watchReplay(endReplay);
}

// ---- Rating offer and the new home

bool UIManager::canRatingApp() const {
  if (isShowRatingApp || timeLogined <= 1 || timeLogined % 2 != 0) return false;
  const LocalDateTime today = LocalDateTime::Now();
  const std::string stamp = std::to_string(today.day) + std::to_string(today.month) + std::to_string(today.year);
  return PlayerPrefs::GetString("FirstDayLogin", "") != stamp;
}

void UIManager::StartDelayedRatingOffer() { StartCoroutine(DelayedRatingOffer()); }

Routine UIManager::DelayedRatingOffer() {
  const double due = Time::realtimeSinceStartup + kRatingOfferDelay;
  std::function<bool()> ready = [due] { return Time::realtimeSinceStartup >= due; };
  co_await WaitUntil(ready);
  // Over home or the end screen only: never over a match that began meanwhile.
  const HomeSkinPreview* preview = references.homeSkin.get();
  const bool overHome = preview && preview->SkinContainer && preview->SkinContainer->activeInHierarchy();
  if (!overHome && !IsShown(references.GameOver)) co_return;
  if (isShowRatingApp) co_return;  // another offer of this launch was shown
  isShowRatingApp = true;
  if (RatingPanel* panel = references.ratingPanel.get()) panel->show();
}

void UIManager::SetNewHome() {
  const GameManager* game = GameManager::api();
  newHome = game && game->EnableNewHome;
}
