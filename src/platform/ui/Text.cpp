/*
 * Layout turns the text into glyph quads, run colours and caret stops, and the public getters for
 * these, StopAt and Populate call it first, so they work on current results. It decodes the
 * characters with their colours, breaks them into lines, then places each line from its baseline.
 * The results are mutable caches keyed by the inputs, so returned references change content at the
 * next layout that finds a difference.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UIGeometry.h"

namespace {
struct Char {
  uint32_t codepoint;
  int color;
  float advance;  // canvas units
};
struct Line {
  size_t begin, end;  // chars [begin, end)
  float width;        // canvas units
};
}  // namespace

const Font* Text::ActiveFont() const {
  if (font) return font.get();
  static const Font* fallback = Font::Default().get();  // Default() keeps it alive
  return fallback;
}

const std::vector<Text::Glyph>& Text::glyphs() const {
  Layout();
  return _glyphs;
}

const std::vector<Color>& Text::runColors() const {
  Layout();
  return _colors;
}

const std::vector<Text::Stop>& Text::stops() const {
  Layout();
  return _stops;
}

int Text::lineCount() const {
  Layout();
  return _lines;
}

Vec2 Text::preferredSize() const {
  Layout();
  return _preferred;
}

float Text::lineHeight() const {
  const Font* f = ActiveFont();
  // Font metrics are in pixels of the font's own height; fontSize / pixelHeight scales them to
  // canvas units. Layout's k is the same factor.
  return f ? f->lineHeight() * lineSpacing * fontSize / f->pixelHeight() : 0;
}

float Text::ascent() const {
  const Font* f = ActiveFont();
  return f ? f->ascent() * fontSize / f->pixelHeight() : 0;
}

float Text::descent() const {
  const Font* f = ActiveFont();
  return f ? f->descent() * fontSize / f->pixelHeight() : 0;
}

void Text::Layout() const {
  const Font* f = ActiveFont();
  const RectTransform* rt = rectTransform();
  const UIRect rect = rt ? rt->rect() : UIRect{};
  // Compared field by field: drawn every frame, a text must not copy itself to find it is unchanged.
  if (_valid && text == _laid.text && f == _laid.font && fontSize == _laid.fontSize && lineSpacing == _laid.lineSpacing &&
      alignment == _laid.alignment && richText == _laid.richText && wrap == _laid.wrap && rect == _laid.rect)
    return;
  // Stored before the early return below, so the empty result for a missing font or a size of zero
  // is cached too.
  _laid = {text, f, fontSize, lineSpacing, alignment, richText, wrap, rect};
  _valid = true;
  _glyphs.clear();
  _colors.clear();
  _stops.clear();
  _lines = 0;
  _preferred = {0, 0};
  if (!f || fontSize <= 0) return;
  const float k = fontSize / f->pixelHeight();

  std::vector<Char> chars;
  {  // The shown characters with their colours
    std::vector<TextRun> runs;
    if (richText)
      runs = RichText::Parse(text);
    else
      runs.push_back({text, std::nullopt});
    for (const TextRun& run : runs) {
      int color = -1;
      if (run.color) {
        color = int(_colors.size());
        _colors.push_back(*run.color);
      }
      for (size_t at = 0; at < run.text.size();) {
        // DecodeUtf8 moves `at` past the code point it reads, which is why the loop has no step of
        // its own.
        const uint32_t cp = Font::DecodeUtf8(run.text, at);
        chars.push_back({cp, color, cp == '\n' ? 0.0f : f->Find(cp).advance * k});
      }
    }
  }

  std::vector<Line> lines;
  {  // Lines: at '\n', and at the last space that keeps a wrapped line inside the width
    float unwrapped = 0;
    Line line{0, 0, 0};
    for (size_t i = 0; i < chars.size(); ++i) {
      if (chars[i].codepoint == '\n') {
        line.end = i;
        lines.push_back(line);
        line = {i + 1, i + 1, 0};
        _preferred.x = std::max(_preferred.x, unwrapped);
        unwrapped = 0;
        continue;
      }
      unwrapped += chars[i].advance;
      line.width += chars[i].advance;
      // The small tolerance keeps rounding from wrapping a line that just fits. A character too
      // wide by itself stays as the first of its line; otherwise an empty line would come before
      // it.
      if (!wrap || line.width <= rect.width() + 1e-3f || i == line.begin) continue;
      size_t space = i;
      while (space > line.begin && chars[space].codepoint != ' ') --space;
      // With advances of 10 and a width of 45, "ab cd" overflows at 'd': the first line becomes
      // "ab", 20 wide, and the next starts at 'c' with the 20 already passed. A space that opens
      // the line is no break point, as it would leave an empty line.
      if (chars[space].codepoint == ' ' && space > line.begin) {
        line.end = space;  // the space at the break is dropped
        line.width = 0;
        for (size_t j = line.begin; j < space; ++j) line.width += chars[j].advance;
        lines.push_back(line);
        line = {space + 1, space + 1, 0};
        for (size_t j = space + 1; j <= i; ++j) line.width += chars[j].advance;
      } else {
        // No space to break at, so the word is split before the character that overflowed.
        line.end = i;
        line.width -= chars[i].advance;
        lines.push_back(line);
        line = {i, i, chars[i].advance};
      }
    }
    // The last line is added even when empty, so an empty text has one line and a trailing '\n'
    // opens another.
    line.end = chars.size();
    lines.push_back(line);
    _preferred.x = std::max(_preferred.x, unwrapped);
  }

  _lines = int(lines.size());
  const float step = f->lineHeight() * lineSpacing * k;
  // Descent is negative, so subtracting it adds. With ascent 30, descent -10 and step 50, three
  // lines take 40 + 100 = 140.
  const float blockHeight = (f->ascent() - f->descent()) * k + step * float(lines.size() - 1);
  {
    size_t unwrappedLines = 1;
    // Counts '\n' only, because the preferred size ignores wrapping.
    for (const Char& c : chars) unwrappedLines += c.codepoint == '\n';
    _preferred.y = (f->ascent() - f->descent()) * k + step * float(unwrappedLines - 1);
  }
  // An alignment value of 5 gives column 2 and row 1: right edge, middle height. The arithmetic
  // depends on the order of TextAnchor's values.
  const int column = int(alignment) % 3, row = int(alignment) / 3;  // 0: left / upper
  const float top = row == 0 ? rect.max.y : row == 1 ? rect.center().y + blockHeight * 0.5f : rect.min.y + blockHeight;
  float baseline = top - f->ascent() * k;

  // One stop more than characters, for the caret after the last. "a\nb" has four: 0 and 1 on the
  // first line, 2 and 3 on the second.
  _stops.assign(chars.size() + 1, Stop{});
  for (size_t l = 0; l < lines.size(); ++l, baseline -= step) {
    const Line& line = lines[l];
    float x = column == 0 ? rect.min.x : column == 1 ? rect.center().x - line.width * 0.5f : rect.max.x - line.width;
    for (size_t i = line.begin; i < line.end; ++i) {
      _stops[i] = {{x, baseline}, int(l)};
      const Char& c = chars[i];
      const Font::Glyph& g = f->Find(c.codepoint);
      // Glyphs without area, such as a space, get no quad but still advance the pen and have a
      // stop.
      if (g.max.x > g.min.x && g.max.y > g.min.y)
        _glyphs.push_back({{Vec2(x, baseline) + g.min * k, Vec2(x, baseline) + g.max * k}, g.uvMin, g.uvMax, c.color});
      x += c.advance;
    }
    // What ends the line (a '\n', the space of a break, the end of the text) stops after it.
    const size_t next = l + 1 < lines.size() ? lines[l + 1].begin : chars.size() + 1;
    // A line split inside a word has nothing to fill here, since the next line begins at line.end.
    for (size_t i = line.end; i < next && i < _stops.size(); ++i) _stops[i] = {{x, baseline}, int(l)};
  }
}

int Text::StopAt(Vec2 local) const {
  Layout();
  if (_stops.empty()) return 0;
  const float step = std::max(lineHeight(), 1e-3f);
  const float middle = ascent() * 0.35f;  // about the middle of lower-case letters above a baseline
  int line = 0;
  float bestY = 1e30f;
  // The line is chosen by height first, then the stop by x within it. A later line must be nearer
  // by over a hundredth of the step, so a point midway between two goes to the earlier.
  for (const Stop& s : _stops)
    if (float d = std::abs(s.pen.y + middle - local.y); d < bestY - step * 0.01f) {
      bestY = d;
      line = s.line;
    }
  int best = 0;
  float bestX = 1e30f;
  for (size_t i = 0; i < _stops.size(); ++i)
    if (_stops[i].line == line)
      if (float d = std::abs(_stops[i].pen.x - local.x); d < bestX) {
        bestX = d;
        best = int(i);
      }
  return best;
}

void Text::Populate(UIGeometry& out, const RectTransform&) const {
  Layout();
  if (_glyphs.empty()) return;
  const Font* f = ActiveFont();
  out.SetTexture(f->atlas().get());
  const Color base = drawColor();
  const Color tint = this->tint();
  for (const Glyph& g : _glyphs) {
    Color c = base;
    if (g.color >= 0) {
      const Color& run = _colors[size_t(g.color)];
      // A tag's colour replaces the text's own, but is still multiplied by the tint and the base
      // alpha, so both act on coloured runs too.
      c = {run.r * tint.r, run.g * tint.g, run.b * tint.b, run.a * base.a};
    }
    // Quads run y up and the atlas v down, hence the swapped v values.
    out.Quad(g.quad, {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, c);
  }
}
