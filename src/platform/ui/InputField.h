// InputField: one line of text the player types (the player's name, the feedback form).
// A press on it takes the focus and puts the caret at the nearest character; typed text then
// goes in at the caret, up to characterLimit code points (longer input is cut there), and a
// press anywhere else or Return ends the edit. Line breaks and control characters never go in.
//
// - textComponent shows the text (its colour tags off, so "<color=" typed reads as typed);
//   placeholder is drawn while the text is empty; the caret, a thin image made under
//   textComponent's object, blinks while focused (unscaled time).
// - onValueChanged after every change; onEndEdit when the focus goes (Return, a press
//   elsewhere, the field hidden or disabled, but not destroyed); onSubmit on Return, before
//   onEndEdit.
#pragma once

#include <string>
#include <string_view>

#include "platform/input/TextEvent.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Text;
class UIImage;

class InputField : public Selectable {
public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;          // code points; 0: no limit
  float caretBlinkRate = 0.85f;    // blinks per second; 0: steady
  float caretWidth = 3;            // canvas units
  Color caretColor{0.2f, 0.2f, 0.2f, 1};

  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;
  UIEvent<const std::string&> onSubmit;

  const std::string& text() const { return _text; }
  void SetText(std::string_view value);  // cleaned and cut to the limit; onValueChanged when changed
  void SetTextWithoutNotify(std::string_view value);

  bool isFocused() const;
  void ActivateInputField();    // takes the focus when interactable and live
  void DeactivateInputField();  // ends the edit
  int caretPosition() const { return _caret; }  // code points before the caret
  void SetCaretPosition(int codePoints);
  bool caretVisible() const;    // drawn this frame

  void ProcessEvent(const TextEvent& event);  // the UI hands it the frame's typing while focused

  void OnPointerDown(const UIPointer& pointer) override;
  void LateUpdate() override;
  void OnDisable() override;

private:
  friend class UISystem;
  void OnFocusChanged(bool focused);
  bool Assign(std::string_view value);  // true when the text changed
  void Show();

  std::string _text;
  int _caret = 0;
  double _blinkStart = 0;
  Ref<UIImage> _caretImage;
};
