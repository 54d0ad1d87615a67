// NameManager: display names. Bots draw from the nickname list (content/nicknames.txt, grown
// by names fetched from the game's server); the player's own name lives in the preference
// store and is made up on first use ("Player" and 3 or 4 digits).
#pragma once

#include <string>

#include "platform/scene/Component.h"

class NameManager : public Component {
public:
  static NameManager* Instance;
  static inline const std::string PLAYER_PREFS_PLAYER_NAME = "PLAYER_PREFS_PLAYER_NAME";

  void Awake() override;
  void OnDestroy() override;

  static std::string GetPlayerName();  // stored name, or a new "Player1234" stored now
  void SetPlayerName(const std::string& name);
  std::string GetRandomName() const;   // any entry of the nickname list

  // Shared by the whole run, like the list itself.
  static inline std::string defaultNameData;
  static inline std::string countryString;
  static inline bool isRequested = false;
  bool isChangedName = false;
};
