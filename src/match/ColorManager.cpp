/*
 * Hands out colour slots and turns slot numbers into colours. The free list holds each free slot
 * once: taking a slot removes it, giving it back adds it again. The player's slot goes through
 * TakePlayerSlot, which also kills participants already wearing it. The colour lookups are static
 * and need no instance.
 */
#include "match/ColorManager.h"

#include <algorithm>
#include <array>

#include "match/Player.h"
#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"

ColorManager* ColorManager::Instance = nullptr;

namespace {
// Fill and shadow share a table; labels use the darker score table.
constexpr std::array<uint32_t, ColorManager::kSlotCount> kColors = {
    0x3EA8FB, 0xAFE635, 0x0074A6, 0xF08A0C, 0xA1887F, 0xB2FF59, 0xE069DB, 0xE54C99, 0x9B37E4,
    0xFFCC00, 0x008B55, 0x33CCCC, 0x3BD275, 0xA8AADD, 0xDDA8D8, 0xB8DDA8, 0xDDAEA8, 0xB39DDB,
    0xEF5350, 0x5C6BC0, 0x18FFFF, 0x69F0AE, 0xFFF9C4, 0xE65100, 0x90A4AE};
constexpr std::array<uint32_t, ColorManager::kSlotCount> kScoreColors = {
    0x2A70A8, 0x789E23, 0x004D6E, 0xC9582E, 0xA83127, 0xBF5876, 0x994396, 0x943163, 0x6C24A1,
    0xF08A0C, 0x005735, 0x2F8A8A, 0x26874B, 0xA8AADD, 0xDDA8D8, 0xB8DDA8, 0xDDAEA8, 0xB39DDB,
    0xEF5350, 0x5C6BC0, 0x18FFFF, 0x69F0AE, 0xFFF9C4, 0xE65100, 0x90A4AE};

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0x3EA8FB gives 62/255, 168/255 and
// 251/255, about 0.24, 0.66 and 0.98.
Color FromRgb(uint32_t rgb) {
  return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, 1.0f};
}

int ClampSlot(int index) { return std::clamp(index, 0, ColorManager::kSlotCount - 1); }
}  // namespace

void ColorManager::Awake() {
  if (Instance && Instance != this) {
    scene().Destroy(&gameObject());  // one palette per game
    return;
  }
  Instance = this;
  // The list must be full before the player's slot is taken out of it; the other order would leave
  // that slot free.
  reFreshColor();
  SetPlayerColor();
}

void ColorManager::OnDestroy() {
  // A surplus instance destroyed by Awake must not clear the pointer to the one in use.
  if (Instance == this) Instance = nullptr;
}

int ColorManager::GetRandomColorIndex() {
  if (colorsIndexAvailable.empty()) return 0;
  const int at = Random::Range(0, int(colorsIndexAvailable.size()));
  const int slot = colorsIndexAvailable[size_t(at)];
  colorsIndexAvailable.erase(colorsIndexAvailable.begin() + at);
  return slot;
}

void ColorManager::DeregisterColorIndex(int index) {
  if (index < 0 || index >= kSlotCount) return;
  // Territories sharing slot 0 may each give it back. A second entry would let two later
  // territories draw the same slot as if it were free.
  if (std::find(colorsIndexAvailable.begin(), colorsIndexAvailable.end(), index) == colorsIndexAvailable.end())
    colorsIndexAvailable.push_back(index);
}

void ColorManager::reFreshColor() { colorsIndexAvailable = GetPossibleColorIndexes(); }

std::vector<int> ColorManager::GetPossibleColorIndexes() const {
  std::vector<int> all(kSlotCount);
  for (int i = 0; i < kSlotCount; ++i) all[size_t(i)] = i;
  return all;
}

int ColorManager::SetPlayerColor() { return TakePlayerSlot(Random::Range(0, kSlotCount)); }

int ColorManager::SetPlayerSpecificColor(int index) { return TakePlayerSlot(ClampSlot(index)); }

// The old slot is given back first, so choosing the same slot again still ends with it taken. The
// new slot leaves the free list last, because a participant dying here may give that very slot
// back.
int ColorManager::TakePlayerSlot(int index) {
  if (playerColorIndex >= 0) DeregisterColorIndex(playerColorIndex);
  playerColorIndex = index;
  // The player's colour is the player's alone: whoever wears it now dies.
  if (ZoneManager* registry = ZoneManager::instance) {
    // A copy, since a death may change the registry's list during the loop.
    const std::vector<Player*> wearing = registry->Players();
    for (Player* p : wearing)
      if (p->PlayerZone() && p->PlayerZone()->IndexColor == index) p->Die();
  }
  colorsIndexAvailable.erase(std::remove(colorsIndexAvailable.begin(), colorsIndexAvailable.end(), index),
                             colorsIndexAvailable.end());
  return index;
}

Color ColorManager::GetColorForIndex(int index) { return FromRgb(kColors[size_t(ClampSlot(index))]); }
Color ColorManager::GetShadowColorForIndex(int index) { return FromRgb(kColors[size_t(ClampSlot(index))]); }
Color ColorManager::GetScoreColorForIndex(int index) { return FromRgb(kScoreColors[size_t(ClampSlot(index))]); }
