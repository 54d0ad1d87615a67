// TextEvent: one step of typing, as the app driver reports it while a text field has focus:
// typed text (SDL's text input, which already folds in the keyboard layout and the IME) or
// an editing key. Keys repeat while held, so each repeat is an event of its own.
#pragma once

#include <cstdint>
#include <string>

enum class TextEdit : uint8_t { Insert, Backspace, Delete, Left, Right, Home, End, Submit };

struct TextEvent {
  TextEdit edit = TextEdit::Insert;
  std::string text;  // Insert: UTF-8
};
