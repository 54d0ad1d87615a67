// Where presses go: the topmost widget under the pointer among overlapping ones (later
// siblings over earlier, children over parents, higher canvases over lower), what lets
// presses through, and the joystick getting what no widget takes.
#include "UIFixture.h"

#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

using PointerTest = UIFixture;

TEST_F(PointerTest, TheTopmostWidgetUnderThePointerIsHit) {
  // Back: a panel; over it two overlapping cards, the second drawn later; a badge inside the
  // first card; a label over everything that lets presses through; a hidden cover.
  Box("Panel", {540, 960}, {800, 800});
  UIImage* cardA = Box("CardA", {400, 960}, {300, 300});
  Box("CardB", {600, 960}, {300, 300});
  Box("Badge", {0, 0}, {100, 100}, cardA->rectTransform());
  UIImage* label = Box("Label", {540, 960}, {800, 100});
  label->raycastTarget = false;
  UIImage* hidden = Box("Hidden", {540, 960}, {1080, 1920});
  hidden->gameObject().SetActive(false);
  UIImage* disabled = Box("Disabled", {540, 960}, {1080, 1920});
  disabled->SetEnabled(false);

  // A masked viewport on the right whose child pokes out of it.
  UIImage* view = Box("View", {900, 400}, {200, 200});
  view->gameObject().AddComponent<RectMask>();
  Box("Row", {0, 100}, {200, 200}, view->rectTransform());  // its top half lies outside the mask

  // A canvas above this one.
  Canvas* top = scene.CreateObject("TopCanvas")->AddComponent<Canvas>();
  top->sortingOrder = 10;
  RectTransform* popup = top->rectTransform()->AddChild("Popup");
  popup->SetAnchors({0, 0}, {0, 0});
  popup->anchoredPosition = {540, 1500};
  popup->sizeDelta = {200, 200};
  popup->gameObject().AddComponent<UIImage>();

  struct Case {
    const char* name;
    Vec2 at;
    const char* want;  // nullptr: nothing
  };
  const Case cases[] = {
      {"panel alone", {540, 700}, "Panel"},
      {"only card A", {300, 1050}, "CardA"},
      {"where the cards overlap, the later sibling", {500, 1050}, "CardB"},
      {"badge over its parent card", {400, 960}, "Badge"},
      {"the label lets presses through to what is below", {700, 960}, "CardB"},
      {"outside everything", {50, 50}, nullptr},
      {"a masked child inside its viewport", {900, 450}, "Row"},
      {"a masked child outside its viewport", {900, 550}, nullptr},
      {"the higher canvas wins over the panel below", {540, 1500}, "Popup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui->LayoutAll();
    GameObject* hit = ui->Raycast(Screen(c.at));
    EXPECT_EQ(hit ? hit->name : "(none)", c.want ? c.want : "(none)");
  }
}

TEST_F(PointerTest, ButtonsClickOnReleaseOverThemAndTheRestGoesToTheJoystick) {
  Joystick* stick = scene.CreateObject("Joystick")->AddComponent<Joystick>();
  UIImage* image = Box("PlayButton", {540, 300}, {400, 150});
  Button* play = image->gameObject().AddComponent<Button>();
  Text* caption = image->rectTransform()->AddChild("Caption")->gameObject().AddComponent<Text>();
  caption->rectTransform()->Stretch();
  caption->text = "PLAY";
  int clicks = 0;
  play->onClick.AddListener([&] { ++clicks; });
  Step();

  // On the caption: the label passes the press to its button.
  Click({540, 300});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(stick->isPressed());

  // Pressed on, released off: no click; released over another button: neither clicks.
  Button* shop = Box("ShopButton", {540, 600}, {400, 150})->gameObject().AddComponent<Button>();
  int shopClicks = 0;
  shop->onClick.AddListener([&] { ++shopClicks; });
  for (Vec2 release : {Vec2(540, 900), Vec2(540, 600)}) {
    Down({540, 300});
    Step();
    EXPECT_TRUE(play->isPressed());
    EXPECT_NEAR(image->tint().r, play->colors.pressed.r, 1e-6f) << "pressed tint";
    Move(release);
    Up(release);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(shopClicks, 0);
    EXPECT_FALSE(play->isPressed());
  }

  // Not interactable: taken, greyed, never clicked, and not the joystick's either.
  play->interactable = false;
  Click({540, 300});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(stick->isPressed());
  EXPECT_NEAR(image->tint().a, play->colors.disabled.a, 1e-6f);
  play->interactable = true;

  // A press on no widget moves the joystick, which keeps the press even over the button.
  Down({540, 1200});
  Move({540, 300});
  Step();
  EXPECT_TRUE(stick->isPressed());
  EXPECT_EQ(stick->basePosition(), Screen({540, 1200}));
  Up({540, 300});
  Step();
  EXPECT_FALSE(stick->isPressed());
  EXPECT_EQ(clicks, 1);

  // A hidden screen takes nothing.
  image->gameObject().SetActive(false);
  Down({540, 300});
  Step();
  EXPECT_TRUE(stick->isPressed());
  Up({540, 300});
  Step();
}

TEST_F(PointerTest, TapFindsAWidgetByNameAndPressesItThroughTheRouting) {
  Button* play = Box("PlayButton", {540, 300}, {400, 150})->gameObject().AddComponent<Button>();
  int clicks = 0;
  play->onClick.AddListener([&] { ++clicks; });
  EXPECT_TRUE(ui->Tap("PlayButton"));
  Step();
  EXPECT_EQ(clicks, 1);

  // Covered by a panel, the tap lands on the panel, as a finger would.
  Box("Cover", {540, 300}, {1080, 600});
  EXPECT_TRUE(ui->Tap("PlayButton"));
  Step();
  EXPECT_EQ(clicks, 1);

  EXPECT_FALSE(ui->Tap("NoSuchButton"));
  play->gameObject().SetActive(false);
  EXPECT_FALSE(ui->Tap("PlayButton")) << "hidden widgets cannot be tapped";
  EXPECT_EQ(canvas->Find("PlayButton"), &play->gameObject()) << "but the canvas still finds them";
}
