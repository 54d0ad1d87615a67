// EndGameZone: the snapshot of the human's territory that the end screen shows. It is made
// inactive; when the end screen first shows it, it takes its colour.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/PropertyBlock.h"
#include "platform/scene/Component.h"

class EndGameZone : public Component {
public:
  ::Color Color, ShadowColor;
  PropertyBlock propBlock;

  void OnEnable() override;

private:
  bool _colored = false;
};
