// The name field: focus from a press, typing at the caret, editing keys, the length limit in
// code points, and the end of the edit on Return or a press elsewhere.
#include <string>
#include <vector>

#include "UIFixture.h"

#include "platform/input/Joystick.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

// Drives a text field the way a player would: clicks give or take focus, queued text events edit,
// and one frame step lets the field handle them. Each test then reads the field's text, caret and
// focus, while two listeners collect the change and end events for comparison. The field shows its
// text through a separate Text component and has a second one as placeholder. Typing reaches the
// field only after a click on it, so the tests click before they type.
class InputFieldTest : public UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    UIImage* background = Box("NameField", {540, 1200}, {600, 100});
    field = background->gameObject().AddComponent<InputField>();
    RectTransform* textRect = background->rectTransform()->AddChild("Text");
    textRect->Stretch(10);
    shown = textRect->gameObject().AddComponent<Text>();
    shown->alignment = TextAnchor::MiddleLeft;
    shown->wrap = false;
    Text* hint = background->rectTransform()->AddChild("Placeholder")->gameObject().AddComponent<Text>();
    hint->text = "Enter your name";
    field->textComponent = shown;
    field->placeholder = hint;
    // Connected before the first step, so the lists hold the events from the start of the test.
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    // A second widget, clear of the field, for presses that should end the edit.
    Box("Elsewhere", {540, 400}, {300, 300});
    Step();
  }

  // Queues the whole batch before a single step, so several events meet the field in one frame and
  // must be applied in order.
  void Type(std::vector<TextEvent> events) {
    for (const TextEvent& e : events) Input::QueueText(e);
    Step();
  }
  static TextEvent Key(TextEdit edit) { return {edit, {}}; }
  static TextEvent Chars(const char* s) { return {TextEdit::Insert, s}; }

  InputField* field = nullptr;
  Text* shown = nullptr;
  std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, APressFocusesItAndTypingEditsAtTheCaret) {
  EXPECT_FALSE(field->isFocused());
  EXPECT_TRUE(field->placeholder->enabled());
  // The events go through a frame with no field focused, so they must be gone by the time the
  // click below gives focus.
  Type({Chars("ignored")});
  EXPECT_EQ(field->text(), "") << "typing reaches no field without focus";

  Click({540, 1200});
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(Input::textInputActive()) << "the driver is asked for typed text";

  struct Step_ {
    const char* name;
    std::vector<TextEvent> events;
    const char* text;
    int caret;
  };
  // Each row continues from the text and caret of the row before, so their order matters. The
  // caret counts letters and not bytes: after the two-byte letter it stands at 9 while the text
  // has 10 bytes.
  const Step_ steps[] = {
      {"typed", {Chars("Bob")}, "Bob", 3},
      {"caret home, then typed before", {Key(TextEdit::Home), Chars("Mr ")}, "Mr Bob", 3},
      {"backspace before the caret", {Key(TextEdit::Backspace)}, "MrBob", 2},
      {"delete after the caret", {Key(TextEdit::Delete)}, "Mrob", 2},
      {"left, right, end, and more typed", {Key(TextEdit::Left), Key(TextEdit::Right), Key(TextEdit::End), Chars("!")}, "Mrob!", 5},
      {"backspace at the start does nothing", {Key(TextEdit::Home), Key(TextEdit::Backspace)}, "Mrob!", 0},
      {"delete at the end does nothing", {Key(TextEdit::End), Key(TextEdit::Delete)}, "Mrob!", 5},
      {"line breaks and control characters never go in", {Chars("a\nb\tc")}, "Mrob!abc", 8},
      {"multi-byte letters", {Chars("\xC3\xA9")}, "Mrob!abc\xC3\xA9", 9},
      {"backspace takes a whole letter", {Key(TextEdit::Backspace)}, "Mrob!abc", 8},
  };
  for (const Step_& s : steps) {
    SCOPED_TRACE(s.name);
    Type(s.events);
    EXPECT_EQ(field->text(), s.text);
    EXPECT_EQ(field->caretPosition(), s.caret);
    EXPECT_EQ(shown->text, s.text) << "the text component shows it";
  }
  EXPECT_FALSE(field->placeholder->enabled());
  EXPECT_EQ(changes.back(), "Mrob!abc");
  // Moving the caret and editing do not count as the end of an edit.
  EXPECT_TRUE(ends.empty());

  // Return ends the edit with the text.
  Type({Key(TextEdit::Submit)});
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(Input::textInputActive());
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0], "Mrob!abc");
}

TEST_F(InputFieldTest, TheLengthLimitCountsLettersAndCutsLongerInput) {
  field->characterLimit = 5;
  Click({540, 1200});
  // Three letters leave room for two of the next five, so the second event is cut and not refused
  // whole.
  Type({Chars("abc"), Chars("defgh")});
  EXPECT_EQ(field->text(), "abcde") << "cut at the limit";
  Type({Chars("x")});
  EXPECT_EQ(field->text(), "abcde") << "full: nothing more goes in";
  // The backspace frees one place, and the first two-byte letter takes it whole while the second
  // finds no room. A limit counted in bytes would split or refuse the letter.
  Type({Key(TextEdit::Backspace), Chars("\xC3\xA9\xC3\xA9")});
  EXPECT_EQ(field->text(), "abcd\xC3\xA9") << "five letters, six bytes";

  field->SetText("a very long name");
  EXPECT_EQ(field->text(), "a ver") << "set from code, cut the same way";
  EXPECT_EQ(changes.back(), "a ver");
  const size_t before = changes.size();
  // The new text is compared after the cut: the long name becomes "a ver" again, which the field
  // already holds.
  field->SetText("a very long name");
  EXPECT_EQ(changes.size(), before) << "no change, no event";
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEditAndTheCaretBlinksWhileFocused) {
  Joystick* stick = scene.CreateObject("Joystick")->AddComponent<Joystick>();
  Click({540, 1200});
  ASSERT_TRUE(field->isFocused());
  Type({Chars("Ann")});

  // The caret: shown at first, hidden half a blink later, shown after a key.
  EXPECT_TRUE(field->caretVisible());
  // Steps run at 60 frames a second and one blink lasts 1 / caretBlinkRate seconds, so this is 0.6
  // of a blink, inside its hidden half. At a rate of 1 it would be 36 frames.
  Step(int(0.6f / field->caretBlinkRate * 60));
  EXPECT_FALSE(field->caretVisible());
  // The key restarts the blink: without that, the caret would still be in the hidden half one
  // frame later.
  Type({Key(TextEdit::Left)});
  EXPECT_TRUE(field->caretVisible());

  // A press on another widget ends the edit.
  Click({540, 400});
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(field->caretVisible());
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0], "Ann");

  // So does a press that goes to the joystick.
  Click({540, 1200});
  ASSERT_TRUE(field->isFocused());
  // None of the boxes made in SetUp lies here, so the field has to notice a press that no widget
  // of the canvas receives.
  Click({100, 1800});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends.size(), 2u);
  (void)stick;

  // Not interactable: a press takes no focus.
  field->interactable = false;
  // The field lost its focus just above, so staying unfocused shows that the press was turned
  // down.
  Click({540, 1200});
  EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, APressPutsTheCaretAtTheNearestLetter) {
  Click({540, 1200});
  Type({Chars("WWWWWWWW")});
  // Ends the edit with the caret after the eighth letter, so the 4 expected below can only come
  // from the press.
  Type({Key(TextEdit::Submit)});
  // The stops are read straight from the text component, so the layout is brought up to date
  // first.
  ui->LayoutAll();
  // The stop between the 4th and 5th letter, on the canvas.
  const Text::Stop stop = shown->stops().at(4);
  // The press lands slightly beside the stop. An offset of 2 is small against the width of a W, so
  // stop 4 is still the nearest.
  const Vec2 at = shown->rectTransform()->LocalToCanvas(stop.pen + Vec2(2, 10));
  Click(at);
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(field->caretPosition(), 4);
  // Typing shows that the caret is the real insertion point and not just a reported number.
  Type({Chars("-")});
  EXPECT_EQ(field->text(), "WWWW-WWWW");
}
