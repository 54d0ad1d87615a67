// TutorialHint: the tutorial's drag hint. A press on it and its release anywhere report to the
// tutorial in screen pixels (pointerDown, pointerUp), then the release counts as the hint's
// click: the gesture is a slide, so it may end off the hint.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandler.h"

class IntroController;

class TutorialHint : public Component, public PointerHandler {
public:
  Ref<IntroController> intro;

  bool takesPress() const override { return true; }
  void OnPointerDown(const UIPointer& pointer) override;
  void OnPointerUp(const UIPointer& pointer) override;
};
