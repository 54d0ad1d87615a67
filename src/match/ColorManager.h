// ColorManager: the palette of 25 territory colour slots and which of them are free.
//
// Each slot has a fill colour, a shadow colour (equal to the fill) and a score colour for
// labels. Territories take a random free slot when they register and give it back when they
// die; with every slot taken a territory shares slot 0.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class ColorManager : public Component {
public:
  static constexpr int kSlotCount = 25;
  static ColorManager* Instance;

  void Awake() override;
  void OnDestroy() override;

  int GetRandomColorIndex();                 // takes a free slot; 0 when none is free
  void DeregisterColorIndex(int index);      // gives a slot back
  void reFreshColor();                       // every slot free again (match start)
  std::vector<int> GetPossibleColorIndexes() const;  // 0 ... 24
  int SetPlayerColor();                      // a new random player slot; participants wearing it die
  int SetPlayerSpecificColor(int index);     // the same with a chosen slot, clamped to 0 ... 24
  int PlayerColorIndex() const { return playerColorIndex; }

  static Color GetColorForIndex(int index);
  static Color GetShadowColorForIndex(int index);
  static Color GetScoreColorForIndex(int index);

  std::vector<int> colorsIndexAvailable;
  int playerColorIndex = -1;

private:
  int TakePlayerSlot(int index);
};
