// Button: runs onClick when pressed and released over it while interactable.
//
//   canvas->Find<Button>("PlayButton")->onClick.AddListener([] { GameManager::api->Play(); });
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Button : public Selectable {
public:
  UIEvent<> onClick;

  void Press();  // as a click would: nothing when not interactable or not live
  void OnPointerClick(const UIPointer& pointer) override;
};
