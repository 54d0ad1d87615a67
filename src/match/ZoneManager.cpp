/*
 * Creates territories with their players, keeps the lists of both, and ranks the players.
 * SpawnPlayer finds a spot and instantiates a zone; the zone's initZoneData calls back into
 * RegisterZone, which gives it colours and creates its player. The two lists hold plain pointers,
 * so zones and players must be deregistered before they are destroyed. Combo sounds and effects
 * are also started here.
 */
#include "match/ZoneManager.h"

#include <algorithm>

#include "bots/NameManager.h"
#include "game/GameManager.h"
#include "match/ColorManager.h"
#include "match/MatchFeedback.h"
#include "match/Player.h"
#include "match/Playground.h"
#include "match/Zone.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/services/Services.h"

ZoneManager* ZoneManager::instance = nullptr;

namespace {
const Vec3 kComboEffectPosition{0, 1.2f, 0};  // above the name, label units
constexpr float kHumanClearance = 20.0f;  // arena units between a new territory and the human
constexpr float kSpotRadius = 3.0f;       // a new territory's radius, and the spot's clearance
constexpr int kTutorialBotID = -10000;
}  // namespace

void ZoneManager::Awake() { instance = this; }

void ZoneManager::OnDestroy() {
  // The check keeps a manager that goes late from clearing a newer one's registration.
  if (instance == this) instance = nullptr;
}

// (0, 0) doubles as the answer for no free spot, so the origin itself is never offered as one. One
// candidate is tried per call; trying again is up to the caller.
Vec2 ZoneManager::GetAvailablePosition() const {
  if (!Playground::Instance) return {0, 0};
  const Vec2 c = Playground::Instance->GetAvailablePosition();
  return IsFreeSpot(c) ? c : Vec2(0, 0);
}

bool ZoneManager::IsFreeSpot(Vec2 c) const {
  if (Player* human = GetPlayerByID(1)) {
    const Vec3 h = human->transform().position();
    // The limit itself is refused: with the human at (0, 0), the spot (12, 16) is exactly 20 away
    // and does not count as free.
    if (glm::length(Vec2(h.x, h.y) - c) <= kHumanClearance) return false;
  }
  // Obstacles and coins may be covered: only territories, trails and the border count.
  for (Collider2D* hit : Physics2D::OverlapCircleAll(c, kSpotRadius)) {
    const GameObject& o = hit->gameObject();
    if (o.CompareTag("Zone") || o.CompareTag("DeathCollider") || o.CompareTag("TrailCollider")) return false;
  }
  for (Zone* zone : _zones)
    if (zone->IsPointInside(Vec3(c, 0))) return false;
  return true;
}

// Before the intro is finished the places are fixed: the human at the origin with ID 1, the bot at
// (-20, 0), with no search for a spot. Afterwards a failed search returns false; the human's spawn
// is then retried by coroutine, while a bot's is left to the caller.
bool ZoneManager::SpawnPlayer(bool isIA) {
  GameManager* game = GameManager::api();
  const bool tutorialDone = !game || game->isFinishIntro;
  Vec2 position{0, 0};
  int ownerID = 1;
  if (tutorialDone) {
    position = GetAvailablePosition();
    // The first circle must lie on the ground: a spot near the edge that the border ring
    // does not reach yet would leave it hanging over.
    const Playground* arena = Playground::Instance;
    if (position != Vec2(0, 0) && arena && !arena->ContainsDisc(position, kSpotRadius)) position = {0, 0};
    if (position == Vec2(0, 0)) {
      if (!isIA) StartCoroutine(RetrySpawn(false));
      return false;
    }
    // Taken only once a spot is settled, so failed attempts use up no IDs.
    if (isIA) ownerID = _IDCounter++;
  } else if (isIA) {
    position = {-20, 0};
    ownerID = kTutorialBotID;
  }
  GameObject* made = scene().Instantiate(zoneTemplate);
  Zone* zone = made ? made->GetComponent<Zone>() : nullptr;
  if (!zone) return false;
  zone->OwnerID = ownerID;
  zone->initZoneData(position, kSpotRadius, ownerID, !isIA);
  return true;
}

Routine ZoneManager::RetrySpawn(bool isIA) {
  // If SpawnPlayer fails again for the human it starts another RetrySpawn, so attempts go on at
  // this interval until a spot is found. The wait keeps this from recursing within one call.
  co_await Wait(0.025f);
  SpawnPlayer(isIA);
}

void ZoneManager::RegisterZone(Zone* zone, bool isPlayer) {
  // A second registration would draw another colour index and create a second player for the same
  // territory.
  if (std::find(_zones.begin(), _zones.end(), zone) != _zones.end()) return;
  _zones.push_back(zone);

  if (ColorManager* palette = ColorManager::Instance) zone->IndexColor = palette->GetRandomColorIndex();
  zone->color = ColorManager::GetColorForIndex(zone->IndexColor);
  zone->ShadowColor = ColorManager::GetShadowColorForIndex(zone->IndexColor);
  zone->ScoreColor = ColorManager::GetScoreColorForIndex(zone->IndexColor);

  // Colours are set before this, so anything the player's creation reads from the zone is ready.
  // If the template yields no Player, the zone stays registered without an owner.
  GameObject* made = scene().Instantiate(playerTemplate);
  Player* player = made ? made->GetComponent<Player>() : nullptr;
  if (!player) return;
  made->transform().SetPosition(Vec3(zone->Offset, 0));
  player->IsIA = !zone->IsPlayer;
  player->OwnerID = zone->OwnerID;
  player->_zone = zone;
  zone->Owner = player;

  if (isPlayer) {
    myPlayer = player;
    player->PlayerName = NameManager::GetPlayerName();
  } else if (NameManager::Instance) {
    player->PlayerName = NameManager::Instance->GetRandomName();
  }
  RegisterPlayer(player);
}

void ZoneManager::DeregisterZone(Zone* zone) {
  auto it = std::find(_zones.begin(), _zones.end(), zone);
  // Leaving here for an unknown zone keeps its colour index from being given back twice.
  if (it == _zones.end()) return;
  if (ColorManager::Instance) ColorManager::Instance->DeregisterColorIndex(zone->IndexColor);
  _zones.erase(it);
}

void ZoneManager::RegisterPlayer(Player* player) {
  if (std::find(_players.begin(), _players.end(), player) == _players.end()) _players.push_back(player);
}

void ZoneManager::DeregisterPlayer(Player* player, bool /*callGameOver*/) {
  _players.erase(std::remove(_players.begin(), _players.end(), player), _players.end());
}

Player* ZoneManager::GetPlayerByID(int ownerId) const {
  for (Player* p : _players)
    if (p->OwnerID == ownerId) return p;
  return nullptr;
}

// Gives bots new colours and names and leaves the human's as they are. The palette is reset before
// any index is drawn, and each zone's colour is set before refreshBotZone writes it to the
// renderer.
void ZoneManager::reFreshPlayerStartGame() {
  ColorManager* palette = ColorManager::Instance;
  if (palette) palette->reFreshColor();
  for (Player* p : _players) {
    if (!p->IsIA) continue;
    Zone* zone = p->_zone.get();
    if (!zone) continue;
    if (palette) zone->IndexColor = palette->GetRandomColorIndex();
    zone->color = ColorManager::GetColorForIndex(zone->IndexColor);
    zone->ScoreColor = ColorManager::GetScoreColorForIndex(zone->IndexColor);
    zone->refreshBotZone();
    if (NameManager::Instance) p->reFreshPlayerName(NameManager::Instance->GetRandomName());
    p->SetColor(zone->color);
  }
}

// Sorts ascending, then reverses, so ties come out in reverse order of registration: A 10, B 10, C
// 30 becomes C, B, A. The result is a reference to a member that the next call overwrites.
const std::vector<Player*>& ZoneManager::GetSortedPlayerList() {
  _sorted = _players;
  std::stable_sort(_sorted.begin(), _sorted.end(),
                   [](const Player* a, const Player* b) { return a->ZonePercent() < b->ZonePercent(); });
  std::reverse(_sorted.begin(), _sorted.end());

  GameManager* game = GameManager::api();
  const bool forcedCrown = game && game->ForceCrownOnPlayer && !game->CrownDisabled;
  for (size_t k = 0; k < _sorted.size(); ++k) {
    Player* p = _sorted[k];
    if (!p->Crown) continue;
    if (forcedCrown) {  // the human always wears it; ranks and top-1 timing stay as they are
      p->Crown->SetActive(!p->IsIA);
      continue;
    }
    if (k == 0) {
      p->setTopHighest();
    } else {
      p->Crown->SetActive(false);
      p->SetKing(false);
      p->endTop1();
    }
    p->setPlayerIndexIcon(int(k));
  }
  // Done after the ranks are handed out, so a player without a territory still takes up a rank
  // number although the returned list omits it.
  std::erase_if(_sorted, [](const Player* p) { return !p->PlayerZone(); });
  return _sorted;
}

// Sounds are picked by combo length and stay on the last one. With five sounds, combo 2 plays
// index 1, combo 4 index 3, and 5 or more index 4; combo 1 is silent.
void ZoneManager::playKillCombo(int combo) {
  const int c = int(lstSkillAudio.size());
  if (c == 0) return;
  if (1 < combo && combo < c) Services::Audio().PlayOnSource(MatchFeedback::kStreakSource, lstSkillAudio[size_t(combo - 1)]);
  else if (combo >= c) Services::Audio().PlayOnSource(MatchFeedback::kStreakSource, lstSkillAudio[size_t(c - 1)]);
}

// Returns the new effect so the caller can manage it, or null when the player, its name label or
// the template is missing.
GameObject* ZoneManager::setInCombo(Player* playerInCombo) {
  if (!playerInCombo || !effCombo || !playerInCombo->_playerNameObject) return nullptr;
  GameObject* fx = scene().Instantiate(effCombo, &playerInCombo->_playerNameObject->transform());
  if (!fx) return nullptr;
  fx->transform().localPosition = kComboEffectPosition;
  fx->SetActive(true);
  return fx;
}
