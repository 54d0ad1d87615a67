// ZoneManager: the match registry. Knows every live territory and participant, hands out
// owner identifiers (1 the human, bots 2, 3, ... in spawn order, −10000 the tutorial's bot),
// finds free spots on the arena and spawns participants. Spawning goes through a territory:
// the zone template is instantiated, its initZoneData registers it here, and registering
// makes its participant.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

class Player;
class Zone;

class ZoneManager : public Component {
public:
  static ZoneManager* instance;

  Template zoneTemplate;    // builds an object with a Zone (and its renderer)
  Template playerTemplate;  // builds an object with a Player
  Template effCombo;        // the kill-streak effect over the human's name label
  std::vector<std::string> lstSkillAudio;  // streak sounds by streak length − 1 (names for the audio service)
  Ref<Player> myPlayer;     // the human participant; none once its object is destroyed
  Ref<GameObject> EndZone;  // the snapshot of the human's territory for the end screen

  void Awake() override;
  void OnDestroy() override;

  bool SpawnPlayer(bool isIA);
  Routine RetrySpawn(bool isIA);  // 0.025 s later, SpawnPlayer again
  void RegisterZone(Zone* zone, bool isPlayer);
  void DeregisterZone(Zone* zone);
  void RegisterPlayer(Player* player);
  void DeregisterPlayer(Player* player, bool callGameOver);
  Player* GetPlayerByID(int ownerId) const;
  const std::vector<Player*>& Players() const { return _players; }
  const std::vector<Player*>& GetPlayers() const { return _players; }
  const std::vector<Zone*>& Zones() const { return _zones; }
  int GetNbPlayers() const { return int(_players.size()); }
  Vec2 GetAvailablePosition() const;  // (0, 0) when the spot found is not free
  bool IsFreeSpot(Vec2 c) const;      // far enough from the human, trails, territories and border
  void reFreshPlayerStartGame();

  // The ranking pass: participants by share, best first; among equal shares the later
  // registered first. It marks the leader (king, top-1 timing) and every rank icon, and
  // leaves out participants whose territory is gone. The list is reused by the next pass.
  const std::vector<Player*>& GetSortedPlayerList();
  GameObject* setInCombo(Player* playerInCombo);  // the streak effect under its name label
  // The streak sound of a streak of `combo` kills, on the registry's one sound source: none
  // for a single kill, lstSkillAudio[combo − 1] for longer ones, the last for the longest.
  void playKillCombo(int combo);

  int _IDCounter = 2;

private:
  std::vector<Zone*> _zones;      // registration order
  std::vector<Player*> _players;  // registration order: ranking ties depend on it
  std::vector<Player*> _sorted;   // the last ranking
};
