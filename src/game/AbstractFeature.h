// AbstractFeature: a switchable game rule or interface part, a component under the feature
// manager's object. Only a Validated feature is applied (FeatureManager::Reset); a Testing
// one changes nothing. `ABGroup` is a label for the makers, not read by the game.
#pragma once

#include <string>

#include "platform/scene/Component.h"

class GameManager;

class AbstractFeature : public Component {
public:
  enum class State { Testing = 0, Validated = 1 };

  State state = State::Testing;
  std::string ABGroup;

  virtual void OnApplyTesting() {}  // the feature's effect
  void ApplyTesting() {}            // does nothing, on purpose: Reset decides what applies
  void ForceApplyTesting() { OnApplyTesting(); }

protected:
  GameManager* Game() const;  // the game controller; none (with a log line) before it exists
};
