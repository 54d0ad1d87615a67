// Font: a TrueType font baked into a glyph atlas (stb_truetype) for TextMesh. The atlas holds
// printable ASCII and Latin-1 at one pixel height; text of other sizes scales the quads.
// It also holds a small opaque white patch (Texture::whiteTexel) where untextured UI quads
// sample, so they share the labels' batch.
//
// The game's font is DejaVu Sans. The build copies it from the system fonts next to the build
// output; at run time Default() looks, in order, in $VANTREL_FONT_DIR, in "fonts" beside the
// executable, in that build copy, then in dejavu/ under the XDG data folders' fonts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

class Texture;

class Font {
public:
  struct Glyph {
    Vec2 min, max;      // quad relative to the pen on the baseline, pixels, y up
    Vec2 uvMin, uvMax;  // atlas coordinates, v down
    float advance = 0;  // pixels
  };

  static std::shared_ptr<Font> Load(const std::string& ttfPath, float pixelHeight = 48);
  static std::shared_ptr<Font> FromMemory(std::vector<uint8_t> ttf, float pixelHeight = 48);
  static std::shared_ptr<Font> Default();  // DejaVu Sans; none, with a log line, when missing
  static std::string DefaultPath();        // "" when no copy is found

  float pixelHeight() const { return _pixelHeight; }
  float ascent() const { return _ascent; }    // pixels above the baseline
  float descent() const { return _descent; }  // pixels below the baseline, negative
  float lineHeight() const { return _lineHeight; }
  const std::shared_ptr<Texture>& atlas() const { return _atlas; }
  const Glyph& Find(uint32_t codepoint) const;  // '?' for a code point the atlas lacks
  float MeasureWidth(std::string_view utf8) const;  // pixels, of the widest line

  // Next code point of UTF-8 text at `at`, advancing it; U+FFFD for a malformed sequence.
  static uint32_t DecodeUtf8(std::string_view text, size_t& at);

private:
  Font() = default;
  bool Bake(float pixelHeight);

  std::vector<uint8_t> _ttf;
  float _pixelHeight = 0, _ascent = 0, _descent = 0, _lineHeight = 0;
  std::vector<Glyph> _glyphs;  // kRanges, one after another
  std::shared_ptr<Texture> _atlas;
};
