// The desktop driver with the UI: SDL's text input is on exactly while a field has focus, typed
// text and editing keys reach that field, and the wheel scrolls the list under the mouse.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/app/DesktopApp.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "support/OffscreenGl.h"
#include "support/SdlEvents.h"


TEST(TextInputDriverTest, TypedTextReachesTheFocusedFieldAndTheWheelScrolls) {
  std::string error;
  SharedOffscreenGl(error);  // keeps the GL driver loaded after the app closes its window
  Input::Reset();
  Scene scene;
  Canvas* canvas = scene.CreateObject("Canvas")->AddComponent<Canvas>();

  // The 540 x 960 window shows the reference canvas at half size: the field's centre, canvas
  // (540, 1500), is window point (270, 960 - 750).
  RectTransform* fieldRect = canvas->rectTransform()->AddChild("NameField");
  fieldRect->SetAnchors({0, 0}, {0, 0});
  fieldRect->anchoredPosition = {540, 1500};
  fieldRect->sizeDelta = {600, 120};
  fieldRect->gameObject().AddComponent<UIImage>();
  InputField* field = fieldRect->gameObject().AddComponent<InputField>();
  RectTransform* textRect = fieldRect->AddChild("Text");
  textRect->Stretch(10);
  field->textComponent = textRect->gameObject().AddComponent<Text>();

  // A list lower down: canvas (540, 500), window (270, 710).
  RectTransform* view = canvas->rectTransform()->AddChild("List");
  view->SetAnchors({0, 0}, {0, 0});
  view->anchoredPosition = {540, 500};
  view->sizeDelta = {600, 400};
  view->gameObject().AddComponent<UIImage>();
  ScrollRect* list = view->gameObject().AddComponent<ScrollRect>();
  RectTransform* content = view->AddChild("Content");
  content->SetAnchors({0, 1}, {1, 1});
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 2000};
  list->content = content;

  DesktopApp app(scene);
  if (!app.Open()) GTEST_SKIP() << "No window with an OpenGL ES 2 context could be made here";
  ASSERT_TRUE(app.RunFrame());
  EXPECT_FALSE(SDL_IsTextInputActive()) << "no field has focus: no text input";

  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 210));
  Push(MouseButton(SDL_MOUSEBUTTONUP, 270, 210));
  ASSERT_TRUE(app.RunFrame());
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(SDL_IsTextInputActive());

  Push(Typed("Bob"));
  Push(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
  Push(Typed("\xC3\xA9"));
  ASSERT_TRUE(app.RunFrame());
  EXPECT_EQ(field->text(), "Bo\xC3\xA9");

  Push(Key(SDL_KEYDOWN, SDLK_RETURN));
  ASSERT_TRUE(app.RunFrame());
  EXPECT_FALSE(field->isFocused());
  ASSERT_TRUE(app.RunFrame());
  EXPECT_FALSE(SDL_IsTextInputActive());
  Push(Typed("x"));
  ASSERT_TRUE(app.RunFrame());
  EXPECT_EQ(field->text(), "Bo\xC3\xA9") << "nothing typed reaches a field without focus";

  Push(WheelAt(270, 710, -1));  // one notch towards the user
  ASSERT_TRUE(app.RunFrame());
  EXPECT_NEAR(content->anchoredPosition.y, list->scrollSensitivity, 1e-3f);
  Push(WheelAt(270, 100, -1));  // over the field: no list there
  ASSERT_TRUE(app.RunFrame());
  EXPECT_NEAR(content->anchoredPosition.y, list->scrollSensitivity, 1e-3f);

  app.Close();
  Input::Reset();
}
