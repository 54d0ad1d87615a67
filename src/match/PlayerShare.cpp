// Player: the share of the arena it owns, the rewards for growing it, top-1 timing, the rank
// icon, the crown, and the human's victory at 100 %.
#include <cmath>
#include <cstdio>

#include "game/GameManager.h"
#include "game/ScheduleDifLevelUp.h"
#include "match/FollowTarget.h"
#include "match/Player.h"
#include "match/PlayerName.h"
#include "match/Playground.h"
#include "match/UseSkin.h"
#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "ui/UIManager.h"

namespace {
constexpr float kFullShare = 100;             // percent: the human has won
constexpr float kCoinsPerSharePoint = 50;     // the human's coins per percentage point gained
constexpr float kBotXpPerPoint = 100, kHumanXpPerPoint = 20;
constexpr float kDifficultyRaiseSeconds = 180;  // while the human lives after first leading
constexpr float kMatchWonDelay = 2;           // seconds from victory to the end of the match
}  // namespace

std::string Player::ShareFeedbackText(float delta) {
  const float shown = std::nearbyint(delta * 100.0f) / 100.0f;  // halves to even
  if (!(shown > 0)) return "";
  char text[32];
  std::snprintf(text, sizeof text, "+%.2f%%", double(shown));
  return text;
}

int Player::ShareCoins(float delta) { return int(delta * kCoinsPerSharePoint); }

void Player::SetPercent() {
  if (_isDead) return;
  Zone* zone = _zone.get();
  Playground* arena = Playground::Instance;
  if (!zone || !arena) return;
  const float old = _zonePercent;
  const float now = arena->GetPercent(zone->GetMeshArea());
  _zonePercent = now;

  GameManager* game = GameManager::api();
  UIManager* hub = UIManager::Instance;
  if (_firstPercent) {
    _firstPercent = false;  // a new participant's first share pays nothing
  } else if (game) {
    const float delta = now - old;
    if (game->EnableFeedbacks && !IsIA && hub)
      if (const std::string gain = ShareFeedbackText(delta); !gain.empty() && zone) hub->PlayFeedback(gain, zone->ShadowColor);
    if (game->EnableLevelZone)
      AddXp(int(std::nearbyint(delta * (IsIA ? kBotXpPerPoint : kHumanXpPerPoint))));
    if (!IsIA) {
      if (const int coins = ShareCoins(delta); coins > 0) {
        goldForKill += coins;
        if (hub) hub->PlayFeedback(UIManager::GainText(coins), UIManager::kCoinFeedbackColor);
      }
    }
  }
  if (!IsIA && hub) hub->UpdateScore(now);

  // The live ranking (and its pass: it crowns the leader and times the human's lead).
  if (hub) hub->UpdateRanking();
  else if (ZoneManager::instance) ZoneManager::instance->GetSortedPlayerList();

  if (!IsIA && now >= kFullShare && !_victory) {
    _victory = true;
    CopyZone();
    Invoke("MatchWon", kMatchWonDelay, [this] { MatchWon(); });
  }
}

void Player::MatchWon() {
  // The match ends as a win: the final death without a game-over report, and the car stops
  // on the arena it owned.
  KillPlayer(false, true);
  ClearTrails();
  _started = false;
  if (Rigidbody2D* body = _body) body->velocity = {0, 0};
  if (UIManager* hub = UIManager::Instance) hub->ShowGameOver(true, this);
}

void Player::setTopHighest() {
  _isKing = true;
  if (IsIA) return;
  if (!isTopThistime) {
    isTopThistime = true;
    if (GameManager* game = GameManager::api()) game->difficuteLevelUp();
    gameObject().AddComponent<ScheduleDifLevelUp>()->initScheduleDiffLevel(kDifficultyRaiseSeconds);
  }
  if (!isInTopInTop1) {
    lastTimeTop1 = Time::time;
    isInTopInTop1 = true;
  }
}

void Player::endTop1() {
  if (IsIA || !isInTopInTop1) return;
  isInTopInTop1 = false;
  totalTimeTop1 += float(Time::time - lastTimeTop1);
}

void Player::setPlayerIndexIcon(int topIndex) {
  curPlayerIndex = topIndex;
  if (playerName) playerName->setPLayerIndex(topIndex);
}

void Player::MakeCrown() {
  if (!crownTemplate) return;
  GameObject* crown = scene().Instantiate(crownTemplate);
  if (!crown) return;
  FollowTarget* follow = crown->GetComponent<FollowTarget>();
  if (!follow) follow = crown->AddComponent<FollowTarget>();
  follow->SetTarget(&gameObject());
  crown->SetActive(false);
  Crown = crown;
}

float Player::CarCrownOffset() const {
  const UseSkin* looks = gameObject().GetComponent<UseSkin>();
  return looks && looks->skin ? looks->skin->crownOffset : 0.0f;
}

void Player::SetCrownOffset() {
  FollowTarget* follow = Crown ? Crown->GetComponent<FollowTarget>() : nullptr;
  if (!follow) return;
  // A car with its own crown height lifts the crown faster as it grows.
  const float perLevel = CarCrownOffset() > 0 ? 0.25f : 0.05f;
  follow->offset = Vec3(0, 0, -(CarCrownOffset() + 1 + float(_level - 1) * perLevel));
}
