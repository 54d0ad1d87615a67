/*
 * Keeps the list of maps, the one being played, and each map's best score, colours and unlock
 * state in PlayerPrefs. Awake sorts the list first, because levels are positions in it and the
 * stored keys end in that position; changing the order of maps therefore moves saved results to
 * other maps. Level -1 means that no authored map is chosen. SetCurrentLevel rebuilds the arena
 * and removes the players of the old one, while RefreshUnlocks derives the unlock flags from the
 * stored best scores.
 */
#include "game/MapsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/GameManager.h"
#include "match/Player.h"
#include "match/Playground.h"
#include "match/ZoneManager.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

MapsManager* MapsManager::Instance = nullptr;

// Each channel is clamped and rounded to two hex digits: 0.5 gives 127.5, rounded to 128, so "80".
// Alpha is not stored. The buffer holds six digits and the terminator.
std::string ColorToHex(Color c) {
  auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

// Takes six hex digits with or without a leading '#' and sets alpha to 1. "FF8000" gives 1,
// 128/255 and 0. On failure `out` is left alone.
bool ColorFromHex(const std::string& text, Color& out) {
  const std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
  // The cast matters: isxdigit is undefined for negative char values. With six hex digits assured,
  // stoul below cannot throw.
  if (hex.size() != 6 || !std::all_of(hex.begin(), hex.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); }))
    return false;
  const unsigned long v = std::stoul(hex, nullptr, 16);
  out = Color{float((v >> 16) & 0xFF) / 255.0f, float((v >> 8) & 0xFF) / 255.0f, float(v & 0xFF) / 255.0f, 1};
  return true;
}

void MapsManager::Awake() {
  // The first instance wins; a later one returns with its list unsorted and its unlocks not
  // computed.
  if (Instance) return;
  Instance = this;
  MapFiles::SortForList(references.Levels);
  _currentLevel = -1;
  RefreshUnlocks();
}

void MapsManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// The pointer leads into references.Levels, so it must not be kept across a change to that vector.
const MapDatas* MapsManager::GetCurrentLevel() const {
  if (_currentLevel < 0 || _currentLevel >= int(references.Levels.size())) return nullptr;
  return &references.Levels[size_t(_currentLevel)];
}

void MapsManager::SetCurrentLevel(int level) {
  if (level == _currentLevel) return;
  if (level < -1 || level >= int(references.Levels.size())) {
    Log::Warning("MAPS", "no map " + std::to_string(level) + " in a list of " +
                             std::to_string(references.Levels.size()) + ": the map stays as it is");
    return;
  }
  // Set before the calls below, since GetCurrentLevel reads it to pick the new outline; -1 passes
  // no outline to the arena.
  _currentLevel = level;
  if (GameManager* game = GameManager::api()) game->UpdateBestScoreForLevel();
  if (Playground* arena = Playground::Instance) {
    const MapDatas* map = GetCurrentLevel();
    arena->GenerateNewLevel(map ? std::optional<MapOutline>(map->Outline()) : std::nullopt);
  }
  ++rebuilds;
  if (ZoneManager* registry = ZoneManager::instance) {
    const std::vector<Player*> everyone = registry->Players();  // Die unregisters
    for (Player* p : everyone) p->Die();
  }
}

float MapsManager::GetBestForLevel(int index) const {
  return PlayerPrefs::GetFloat(PLAYER_PREFS_BEST_FOR_LEVEL_ + std::to_string(index), 0);
}

namespace {
// A colour never stored gives white silently; a damaged one gives white with a warning.
Color ReadColor(const std::string& key) {
  Color c{1, 1, 1, 1};
  const std::string text = PlayerPrefs::GetString(key, "");
  if (!text.empty() && !ColorFromHex(text, c)) {
    Log::Warning("MAPS", key + " is not a colour: white used");
    c = Color{1, 1, 1, 1};
  }
  return c;
}
}  // namespace

Color MapsManager::GetBestColorForLevel(int index) const {
  return ReadColor(PLAYER_PREFS_COLOR_FOR_LEVEL + std::to_string(index));
}

Color MapsManager::GetBestColorShadowForLevel(int index) const {
  return ReadColor(PLAYER_PREFS_COLORSHADOW_FOR_LEVEL + std::to_string(index));
}

// Overwrites without comparing, so the caller must already know that `best` is a new record.
void MapsManager::SetBestForCurrentLevel(float best, Color color, Color colorShadow) {
  const std::string n = std::to_string(_currentLevel);
  PlayerPrefs::SetFloat(PLAYER_PREFS_BEST_FOR_LEVEL_ + n, best);
  PlayerPrefs::SetString(PLAYER_PREFS_COLOR_FOR_LEVEL + n, ColorToHex(color));
  PlayerPrefs::SetString(PLAYER_PREFS_COLORSHADOW_FOR_LEVEL + n, ColorToHex(colorShadow));
}

// With no authored map chosen, the general best score stands in.
float MapsManager::GetBestForCurrentLevel() const {
  if (_currentLevel < 0) return PlayerPrefs::GetFloat(GameManager::PLAYER_PREFS_BEST_SCORE, 0);
  return GetBestForLevel(_currentLevel);
}

// The key's presence alone counts; its value is not read.
bool MapsManager::IsNextLevelUnlocked() const {
  return PlayerPrefs::HasKey(PLAYER_PREFS_UNLOCKED_LEVEL_ + std::to_string(_currentLevel + 1));
}

// The +1 turns this map's own threshold into the next map's. On level 0 m_UnlockValue is 49, so 50
// is needed, the same limit RefreshUnlocks sets for level 1. RefreshUnlocks must have run first.
bool MapsManager::CheckNextLevelUnlock(float best) const {
  const MapDatas* map = GetCurrentLevel();
  return map && !IsNextLevelUnlocked() && best >= map->m_UnlockValue + 1;
}

// Does nothing without a chosen map or on the last one. The stored key does not change m_Unlocked,
// which RefreshUnlocks takes from the best scores.
void MapsManager::UnlockNextLevel() {
  const int next = _currentLevel + 1;
  if (_currentLevel < 0 || next >= int(references.Levels.size())) return;
  NextLevel = next;
  PlayerPrefs::SetInt(PLAYER_PREFS_UNLOCKED_LEVEL_ + std::to_string(next), 1);
  PlayerPrefs::SetInt(PLAYER_PREFS_LAST_UNLOCKED_LEVEL, next);
}

int MapsManager::LastUnlockLevel() const { return PlayerPrefs::GetInt(PLAYER_PREFS_LAST_UNLOCKED_LEVEL, 0); }

float MapsManager::GetCurrentMapSizeScreen() const {
  const MapDatas* map = GetCurrentLevel();
  return map ? map->m_ScreenSize : 0;
}

// The first map is open from the start. Others need a best of 50 plus the previous map's index on
// that map: the map at index 3 needs 52 on the one at index 2. Run it again after a new best, or
// the flags stay as they were.
int MapsManager::RefreshUnlocks() {
  int unlocked = 0;
  for (size_t k = 0; k < references.Levels.size(); ++k) {
    MapDatas& map = references.Levels[k];
    const int before = int(k) - 1;
    map.m_UnlockValue = float(before + 50);
    map.m_Unlocked = before == -1 || float(before + 50) <= GetBestForLevel(before);
    if (map.m_Unlocked) ++unlocked;
  }
  return unlocked;
}
