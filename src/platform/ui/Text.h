// Text: a label drawn from the font atlas inside its rectangle, with the colour tags of
// RichText. Lines break at '\n' and, when wrap is on, at the last space that keeps a line
// inside the rectangle's width (a word wider than the rectangle breaks where it must). Text
// that does not fit in height overflows the rectangle; a RectMask above clips it.
//
// Layout is redone only when the text or a value it depends on changed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/TextMesh.h"  // TextAnchor
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

class Text : public Graphic {
public:
  Text() { raycastTarget = false; }  // labels let presses through to their button

  std::string text;              // UTF-8
  float fontSize = 40;           // canvas units per em
  float lineSpacing = 1;         // times the font's line height
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;          // parse colour tags (an input field turns this off)
  bool wrap = true;
  std::shared_ptr<Font> font;    // none: Font::Default()

  struct Glyph {
    UIRect quad;       // local canvas units
    Vec2 uvMin, uvMax; // atlas coordinates, v down
    int color;         // index into runColors(), -1: drawColor()
  };
  // For carets: one stop per code point of the shown text, plus one after the last.
  struct Stop {
    Vec2 pen;      // local canvas units, on the baseline
    int line;
  };

  const std::vector<Glyph>& glyphs() const;      // of the current text and rectangle
  const std::vector<Color>& runColors() const;
  const std::vector<Stop>& stops() const;
  int lineCount() const;
  float lineHeight() const;                      // canvas units between baselines
  float ascent() const;                          // canvas units above a baseline
  float descent() const;                         // canvas units below a baseline, negative
  Vec2 preferredSize() const;                    // unwrapped: widest line by all lines, canvas units
  int StopAt(Vec2 local) const;                  // index of the stop nearest a local point

  void Populate(UIGeometry& out, const RectTransform& rect) const override;

private:
  const Font* ActiveFont() const;
  void Layout() const;  // refreshes the cache when an input changed

  struct Key {
    std::string text;
    const Font* font = nullptr;
    float fontSize = -1, lineSpacing = -1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = false, wrap = false;
    UIRect rect;
  };
  mutable Key _laid;
  mutable bool _valid = false;
  mutable std::vector<Glyph> _glyphs;
  mutable std::vector<Color> _colors;
  mutable std::vector<Stop> _stops;
  mutable int _lines = 0;
  mutable Vec2 _preferred{0, 0};
};
