/*
 * Keeps one line of UTF-8 text with a caret counted in code points, and copies both to the text
 * widget and the caret image through Show. Text set by code goes through Assign and typing through
 * ProcessEvent, and both filter it with Clean. The UISystem holds the focus: activating and
 * deactivating ask it for a change, and OnFocusChanged does the field's side of one. Edits turn
 * the caret into byte offsets first, as std::string counts bytes.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"

namespace {
// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx): a two-byte letter such
// as C3 A9 counts once, for C3.
int CodePoints(std::string_view s) {
  int n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Byte offset of code point `index` (the end when past it).
size_t ByteOf(std::string_view s, int index) {
  size_t at = 0;
  for (int i = 0; i < index && at < s.size(); ++i) Font::DecodeUtf8(s, at);
  return at;
}

// What may go into one line of text, cut to `room` code points (negative: no limit).
std::string Clean(std::string_view in, int room) {
  std::string out;
  // DecodeUtf8 moves `at` past the code point it reads; a negative room never reaches 0, so it
  // sets no limit.
  for (size_t at = 0; at < in.size() && room != 0;) {
    const size_t from = at;
    const uint32_t cp = Font::DecodeUtf8(in, at);
    // Drops control characters and U+FFFD, the replacement character. A dropped one uses up no
    // room, as the count goes down only after this.
    if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) continue;
    out.append(in.substr(from, at - from));
    if (room > 0) --room;
  }
  return out;
}
}  // namespace

bool InputField::Assign(std::string_view value) {
  // A limit of 0 has to become -1 here, because Clean takes a room of 0 as space for nothing.
  std::string cleaned = Clean(value, characterLimit > 0 ? characterLimit : -1);
  if (cleaned == _text) return false;
  _text = std::move(cleaned);
  // The caret stays where it was unless the new text is too short for it.
  _caret = std::min(_caret, CodePoints(_text));
  Show();
  return true;
}

void InputField::SetText(std::string_view value) {
  if (Assign(value)) onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string_view value) { Assign(value); }

bool InputField::isFocused() const {
  const UISystem* ui = scene().FindSystem<UISystem>();
  return ui && ui->focused() == this;
}

void InputField::ActivateInputField() {
  if (!interactable || !isActiveAndEnabled()) return;
  scene().System<UISystem>().SetFocus(this);
}

void InputField::DeactivateInputField() {
  // Only the field that holds the focus may clear it, or this would end another field's edit.
  if (UISystem* ui = scene().FindSystem<UISystem>(); ui && ui->focused() == this) ui->SetFocus(nullptr);
}

// Gaining the focus puts the caret at the end of the text; losing it reports the edit's end.
// Restarting the blink shows the caret at once.
void InputField::OnFocusChanged(bool focused) {
  _blinkStart = Time::unscaledTime;
  if (focused)
    _caret = CodePoints(_text);
  else
    onEndEdit.Invoke(_text);
  Show();
}

void InputField::SetCaretPosition(int codePoints) {
  _caret = std::clamp(codePoints, 0, CodePoints(_text));
  _blinkStart = Time::unscaledTime;
  Show();
}

bool InputField::caretVisible() const {
  if (!isFocused()) return false;
  if (caretBlinkRate <= 0) return true;
  // At 0.85 blinks per second the period is about 1.18 s, and the caret shows for the first 0.59 s
  // of it.
  const double period = 1.0 / caretBlinkRate;
  return std::fmod(Time::unscaledTime - _blinkStart, period) < period * 0.5;
}

void InputField::ProcessEvent(const TextEvent& e) {
  _blinkStart = Time::unscaledTime;
  const int count = CodePoints(_text);
  std::string before = _text;
  switch (e.edit) {
    case TextEdit::Insert: {
      // With a limit of 10 and 8 code points present, 2 more fit. Text already over a lowered
      // limit gives 0, not a negative room, which would lift the limit.
      const int room = characterLimit > 0 ? std::max(0, characterLimit - count) : -1;
      const std::string add = Clean(e.text, room);
      if (add.empty()) return;
      _text.insert(ByteOf(_text, _caret), add);
      _caret += CodePoints(add);
      break;
    }
    case TextEdit::Backspace:
      if (_caret == 0) return;
      // Erases from the start of the code point before the caret to the caret, so a character of
      // several bytes goes whole.
      _text.erase(ByteOf(_text, _caret - 1), ByteOf(_text, _caret) - ByteOf(_text, _caret - 1));
      --_caret;
      break;
    case TextEdit::Delete:
      if (_caret >= count) return;
      _text.erase(ByteOf(_text, _caret), ByteOf(_text, _caret + 1) - ByteOf(_text, _caret));
      break;
    case TextEdit::Left: _caret = std::max(0, _caret - 1); break;
    case TextEdit::Right: _caret = std::min(count, _caret + 1); break;
    case TextEdit::Home: _caret = 0; break;
    case TextEdit::End: _caret = count; break;
    case TextEdit::Submit:
      // onSubmit has to run before the focus goes, since losing it raises onEndEdit.
      onSubmit.Invoke(_text);
      DeactivateInputField();
      return;
  }
  Show();
  // Caret moves leave the text equal to `before`, so they redraw without raising onValueChanged.
  if (_text != before) onValueChanged.Invoke(_text);
}

void InputField::OnPointerDown(const UIPointer& pointer) {
  Selectable::OnPointerDown(pointer);
  if (!interactable) return;
  // The focus comes first: gaining it sends the caret to the end, and the pressed position must
  // then override that.
  ActivateInputField();
  if (!isFocused()) return;
  if (Text* t = textComponent.get())
    if (RectTransform* rt = t->rectTransform()) {
      t->text = _text;  // the stops of what is shown now
      SetCaretPosition(t->StopAt(rt->CanvasToLocal(pointer.position)));
    }
}

// Refreshing every frame is what makes the caret blink, and it also picks up changes to the public
// colour and width.
void InputField::LateUpdate() { Show(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (isDestroyPending()) {
    // Going with its screen (or the scene): listeners may be going too, so no onEndEdit.
    if (UISystem* ui = scene().FindSystem<UISystem>(); ui && ui->focused() == this) ui->SetFocus(nullptr, false);
  } else {
    DeactivateInputField();
  }
  if (UIImage* caret = _caretImage.get()) caret->SetEnabled(false);
}

void InputField::Show() {
  Text* t = textComponent.get();
  if (Graphic* p = placeholder.get()) p->SetEnabled(_text.empty());
  if (!t) return;
  t->richText = false;
  t->text = _text;

  RectTransform* textRect = t->rectTransform();
  if (!textRect) return;
  if (!_caretImage) {
    RectTransform* caret = textRect->AddChild("Caret");
    _caretImage = caret->gameObject().AddComponent<UIImage>();
    // Otherwise the caret would catch presses meant for the text under it.
    _caretImage->raycastTarget = false;
  }
  UIImage* image = _caretImage.get();
  image->color = caretColor;
  image->SetEnabled(caretVisible());
  const auto& stops = t->stops();
  if (stops.empty()) return;
  // The caret indexes the stops by code point; clamping keeps it in range when the text has fewer
  // stops than that.
  const Text::Stop& s = stops[size_t(std::clamp(_caret, 0, int(stops.size()) - 1))];
  RectTransform* rt = image->rectTransform();
  rt->anchorMin = rt->anchorMax = textRect->pivot;  // the text's own origin
  rt->pivot = {0.5f, 0};
  // The pivot is the caret's bottom centre, so it starts at the descent and rises to the ascent:
  // with 30 and -8 it begins 8 below the pen and is 38 tall.
  rt->anchoredPosition = {s.pen.x, s.pen.y + t->descent()};
  rt->sizeDelta = {caretWidth, t->ascent() - t->descent()};
}
