// Toggles: a click flips one and shows its check mark; in a group one is on at a time, and a
// click on the one that is on keeps it on unless the group allows switching off.
#include <string>
#include <vector>

#include "UIFixture.h"

#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

// Builds toggles as boxes with a check mark child, then drives them through pointer clicks and
// direct setter calls. Results are read from isOn, the check mark's enabled state and what the
// value listeners recorded. Every box sits at canvas height 960, so a click at {540, 960} hits
// whichever toggle was made with x = 540.
class ToggleTest : public UIFixture {
protected:
  Toggle* Make(const char* name, float x) {
    UIImage* box = Box(name, {x, 960}, {150, 150});
    Toggle* t = box->gameObject().AddComponent<Toggle>();
    UIImage* check = Box((std::string(name) + "Check").c_str(), {0, 0}, {100, 100}, box->rectTransform());
    // The check mark lies on top of the box, so it must not catch the press meant for the toggle
    // beneath it.
    check->raycastTarget = false;
    t->graphic = check;
    return t;
  }
};

TEST_F(ToggleTest, AClickFlipsItAndItsCheckMarkFollows) {
  Toggle* sound = Make("SoundToggle", 540);
  std::vector<bool> changes;
  sound->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  Step();
  EXPECT_FALSE(sound->isOn());
  EXPECT_FALSE(sound->graphic->enabled()) << "no check mark while off";

  Click({540, 960});
  EXPECT_TRUE(sound->isOn());
  EXPECT_TRUE(sound->graphic->enabled());
  Click({540, 960});
  EXPECT_FALSE(sound->isOn());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));

  // Set silently: the listener count stays at 2. It also leaves the toggle on, so a click that
  // wrongly got through below would show as off.
  sound->SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes.size(), 2u);
  sound->interactable = false;
  Click({540, 960});
  EXPECT_TRUE(sound->isOn()) << "not interactable: the click does nothing";
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
  ToggleGroup* group = scene.CreateObject("Tabs")->AddComponent<ToggleGroup>();
  Toggle* tabs[3] = {Make("togCar", 200), Make("togZone", 540), Make("togTrail", 880)};
  std::vector<std::string> log;
  for (Toggle* t : tabs) {
    t->SetGroup(group);
    t->onValueChanged.AddListener([&log, t](bool on) { log.push_back(t->gameObject().name + (on ? " on" : " off")); });
  }
  Step();
  tabs[0]->SetIsOn(true);
  EXPECT_EQ(group->ActiveToggle(), tabs[0]);

  Click({540, 960});
  EXPECT_FALSE(tabs[0]->isOn());
  EXPECT_TRUE(tabs[1]->isOn());
  EXPECT_FALSE(tabs[0]->graphic->enabled());
  // The order matters: the toggle being replaced reports off before the new one reports on.
  EXPECT_EQ(log, (std::vector<std::string>{"togCar on", "togCar off", "togZone on"}));

  Click({540, 960});
  EXPECT_TRUE(tabs[1]->isOn()) << "the one on stays on";
  group->allowSwitchOff = true;
  Click({540, 960});
  EXPECT_FALSE(group->AnyTogglesOn());

  tabs[2]->SetIsOn(true);
  group->SetAllTogglesOff();
  EXPECT_FALSE(group->AnyTogglesOn()) << "code may switch them all off";
  tabs[1]->SetGroup(nullptr);
  EXPECT_EQ(group->toggles().size(), 2u);
}
