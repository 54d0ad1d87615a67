// HubFixture: the game scene as the game builds it (MatchFixture) on a 540 x 960 window, with
// helpers that read the hub's widgets and press them through Input, as a finger would.
#pragma once

#include <string>

#include "match/MatchFixture.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "ui/UIManager.h"

class HubFixture : public MatchFixture {
public:
  static constexpr int kWidth = 540, kHeight = 960;  // pixels

  void SetUp() override {
    MatchFixture::SetUp();
    scene->System<RenderSystem>().SetTargetSize(kWidth, kHeight);
    Input::SetScreenSize({float(kWidth), float(kHeight)});
    hub = UIManager::Instance;
    ASSERT_NE(hub, nullptr);
    Step(1);  // lays the canvas out for the window
  }
  void TearDown() override {
    MatchFixture::TearDown();
    Input::Reset();
  }

  UISystem& ui() { return scene->System<UISystem>(); }
  Canvas& canvas() { return *hub->references.canvas; }

  // A press and release at the widget's centre, a frame each; false when it is not shown.
  // The name is looked up among the shown widgets; several of one name need the object.
  bool Press(const std::string& name) { return Press(ui().Find(name)); }
  bool Press(GameObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    const Vec2 at = ui().ScreenPoint(*o->GetComponent<RectTransform>());
    Input::QueuePointer({PointerPhase::Down, 1, at});
    Step(1);
    Input::QueuePointer({PointerPhase::Up, 1, at});
    Step(1);
    return true;
  }

  // The text of a widget of the hub, shown or not.
  std::string TextOf(const std::string& name) {
    Text* t = canvas().Find<Text>(name);
    return t ? t->text : "<no " + name + ">";
  }

  // Which screen groups are shown, as "Home", "Game" or "GameOver" ("" or several if wrong).
  std::string ShownGroups() {
    std::string shown;
    for (const char* name : {"Home", "Game", "GameOver"})
      if (GameObject* g = canvas().Find(name); g && g->activeSelf()) shown += shown.empty() ? name : std::string("+") + name;
    return shown;
  }

  UIManager* hub = nullptr;
};
