// UIRealTimeRankingElement: one row of the live ranking on the match HUD: "37.50% - Name" in
// the participant's territory colour, and its 1-based position when the row has a position
// text.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Text;
class UIImage;

class UIRealTimeRankingElement : public Component {
public:
  Ref<Text> scoreText;
  Ref<Text> positon;               // optional
  Ref<UIImage> backgroundImage;    // layout only

  // Share in percent; the offset is not used.
  void Set(float percent, const std::string& pseudo, int position, float offset = 0);
  void SetDisplay(bool shown);
  void SetBarColor(Color mainColor, Color shadowColor, Color scoreColor);  // only mainColor is used
  bool shown() const;

  static std::string RowText(float percent, const std::string& pseudo);  // "37.50% - Name"
};
