// MapsManager: the ordered map list, the map being played (−1: the round arena), each map's
// best share and its bar colours, and unlocking a map by the share made on the map before it.
//
// - The list is sorted by m_Order once, when the first manager comes alive; a second manager
//   does nothing.
// - Map k (0-based) asks for 49 + k percent on map k − 1: the first map is always playable.
//   The unlock values are set here at start-up as well as by the map list, so a match played
//   before the list was ever shown asks for the same share.
// - Choosing the map already current rebuilds nothing.
#pragma once

#include <string>
#include <vector>

#include "game/MapDatas.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class MapsManager : public Component {
public:
  static MapsManager* Instance;
  static inline const std::string PLAYER_PREFS_BEST_FOR_LEVEL_ = "PLAYER_PREFS_BEST_FOR_LEVEL_";
  static inline const std::string PLAYER_PREFS_COLOR_FOR_LEVEL = "PLAYER_PREFS_COLOR_FOR_LEVEL";
  static inline const std::string PLAYER_PREFS_COLORSHADOW_FOR_LEVEL = "PLAYER_PREFS_COLORSHADOW_FOR_LEVEL";
  static inline const std::string PLAYER_PREFS_UNLOCKED_LEVEL_ = "PLAYER_PREFS_UNLOCKED_LEVEL_";
  static inline const std::string PLAYER_PREFS_LAST_UNLOCKED_LEVEL = "PLAYER_PREFS_LAST_UNLOCKED_LEVEL";

  struct References {
    std::vector<MapDatas> Levels;  // as authored, any order
  } references;
  int NextLevel = -1;  // index of the map just unlocked, waiting for the hub's pop-up; −1: none

  void Awake() override;
  void OnDestroy() override;

  const MapDatas* GetCurrentLevel() const;  // none when no map is played
  int CurrentLevelIndex() const { return _currentLevel; }
  const std::vector<MapDatas>& GetLevelList() const { return references.Levels; }
  std::vector<MapDatas>& Levels() { return references.Levels; }
  // Plays map `level` from now on (−1: the round arena): the arena rebuilds, the best share
  // becomes this map's and every participant dies. Out of the list: logged, nothing changes.
  void SetCurrentLevel(int level);
  void SelectNextLevel() { SetCurrentLevel(_currentLevel + 1); }
  void Reset() { _currentLevel = -1; }

  float GetBestForLevel(int index) const;  // percent, 0 when none
  Color GetBestColorForLevel(int index) const;        // white when none
  Color GetBestColorShadowForLevel(int index) const;  // white when none
  void SetBestForCurrentLevel(float best, Color color, Color colorShadow);
  float GetBestForCurrentLevel() const;  // the arena's best when no map is played
  bool CheckNextLevelUnlock(float best) const;
  bool IsNextLevelUnlocked() const;
  void UnlockNextLevel();
  int LastUnlockLevel() const;
  float GetCurrentMapSizeScreen() const;
  // The map list's rule, from the best shares: map 0 always, map k when the best on map k − 1
  // reaches its unlock value + 1. Sets m_UnlockValue and m_Unlocked; returns how many are playable.
  int RefreshUnlocks();

  int rebuilds = 0;  // arena rebuilds asked for by a change of map

private:
  int _currentLevel = -1;
};

// "RRGGBB" of a colour, and back ("#" optional); none for text that is not six hex digits.
std::string ColorToHex(Color c);
bool ColorFromHex(const std::string& text, Color& out);
