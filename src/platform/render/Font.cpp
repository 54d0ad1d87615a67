#include "platform/render/Font.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stb_truetype.h>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace {
struct Range {
  uint32_t first, count;
};
// Printable ASCII, Latin-1 supplement, the curly quotes (U+2018 ... U+201F) of written texts.
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {0x2018, 8}};
constexpr char kFontFile[] = "DejaVuSans.ttf";

// An opaque white patch in an empty corner of the atlas, so untextured UI quads can sample it
// and draw in the same batch as the text around them. The patch is kWhiteCore texels wide,
// with kWhiteMargin empty texels around it: linear filtering of a glyph's edge reaches half a
// texel past its packed rectangle and must still find nothing there. Sampled at the patch's
// centre, the filter only ever mixes opaque white texels.
constexpr int kWhiteCore = 4, kWhiteMargin = 2, kWhiteBlock = kWhiteCore + 2 * kWhiteMargin;

bool EmptyBlock(const Image& image, int x0, int y0) {
  for (int y = y0; y < y0 + kWhiteBlock; ++y)
    for (int x = x0; x < x0 + kWhiteBlock; ++x)
      if (image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4 + 3] != 0) return false;
  return true;
}

// Texture coordinate of the patch's centre; negative when the atlas has no empty block.
Vec2 AddWhitePatch(Image& image) {
  // The packer fills rows from the top, so the bottom right corner is the likeliest to be free.
  for (int y0 = image.height - kWhiteBlock; y0 >= 0; y0 -= kWhiteBlock)
    for (int x0 = image.width - kWhiteBlock; x0 >= 0; x0 -= kWhiteBlock) {
      if (!EmptyBlock(image, x0, y0)) continue;
      const int c = kWhiteMargin;
      for (int y = y0 + c; y < y0 + c + kWhiteCore; ++y)
        for (int x = x0 + c; x < x0 + c + kWhiteCore; ++x)
          image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4 + 3] = 255;
      const float centre = float(c) + kWhiteCore * 0.5f;
      return {(float(x0) + centre) / float(image.width), (float(y0) + centre) / float(image.height)};
    }
  return {-1, -1};
}

bool Exists(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}
}  // namespace

std::string Font::DefaultPath() {
  std::vector<std::filesystem::path> candidates;
  if (const char* dir = std::getenv("VANTREL_FONT_DIR")) candidates.emplace_back(std::filesystem::path(dir) / kFontFile);
  if (auto exe = ExecutableDir(); !exe.empty()) candidates.push_back(exe / "fonts" / kFontFile);
#ifdef VANTREL_BUILD_FONT_DIR
  candidates.emplace_back(std::filesystem::path(VANTREL_BUILD_FONT_DIR) / kFontFile);
#endif
  // XDG base directories: $XDG_DATA_DIRS, or their documented default.
  const char* xdg = std::getenv("XDG_DATA_DIRS");
  std::string dirs = xdg && *xdg ? xdg : "/usr/local/share:/usr/share";
  for (size_t at = 0; at <= dirs.size();) {
    const size_t colon = std::min(dirs.find(':', at), dirs.size());
    if (colon > at) candidates.push_back(std::filesystem::path(dirs.substr(at, colon - at)) / "fonts/truetype/dejavu" / kFontFile);
    at = colon + 1;
  }
  for (const auto& c : candidates)
    if (Exists(c)) return c.string();
  return "";
}

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font = [] {
    const std::string path = DefaultPath();
    if (path.empty()) {
      Log::Error("RENDER", "Font DejaVuSans.ttf not found; set VANTREL_FONT_DIR or install fonts-dejavu-core");
      return std::shared_ptr<Font>();
    }
    return Load(path);
  }();
  return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path, float pixelHeight) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("RENDER", "Font file not readable: " + path);
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto font = FromMemory(std::move(bytes), pixelHeight);
  if (!font) Log::Warning("RENDER", "Font file is not a TrueType font: " + path);
  return font;
}

std::shared_ptr<Font> Font::FromMemory(std::vector<uint8_t> ttf, float pixelHeight) {
  std::shared_ptr<Font> font(new Font());
  font->_ttf = std::move(ttf);
  if (!font->Bake(pixelHeight)) return nullptr;
  return font;
}

bool Font::Bake(float pixelHeight) {
  stbtt_fontinfo info;
  if (_ttf.empty() || stbtt_InitFont(&info, _ttf.data(), stbtt_GetFontOffsetForIndex(_ttf.data(), 0)) == 0)
    return false;
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  _pixelHeight = pixelHeight;
  _ascent = float(ascent) * scale;
  _descent = float(descent) * scale;
  _lineHeight = float(ascent - descent + gap) * scale;

  size_t glyphCount = 0;
  for (const Range& r : kRanges) glyphCount += r.count;
  std::vector<stbtt_packedchar> packed(glyphCount);
  // Grow the atlas until every glyph fits; 48 px Latin-1 fits in 512 x 512.
  for (int size = 256; size <= 2048; size *= 2) {
    std::vector<uint8_t> alpha(size_t(size) * size_t(size));
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, alpha.data(), size, size, 0, 1, nullptr)) return false;
    stbtt_PackSetOversampling(&pc, 1, 1);
    bool ok = true;
    size_t at = 0;
    for (const Range& r : kRanges) {
      ok = ok && stbtt_PackFontRange(&pc, _ttf.data(), 0, pixelHeight, int(r.first), int(r.count), &packed[at]) != 0;
      at += r.count;
    }
    stbtt_PackEnd(&pc);
    if (!ok) continue;

    Image image(size, size, Color{1, 1, 1, 0});
    for (size_t i = 0; i < alpha.size(); ++i) image.pixels[i * 4 + 3] = alpha[i];
    const Vec2 white = AddWhitePatch(image);
    _atlas = std::make_shared<Texture>(std::move(image));
    _atlas->whiteTexel = white;
    _glyphs.resize(glyphCount);
    const float inv = 1.0f / float(size);
    for (size_t i = 0; i < glyphCount; ++i) {
      const stbtt_packedchar& p = packed[i];
      Glyph& g = _glyphs[i];
      g.min = {p.xoff, -p.yoff2};  // stb's y grows downwards
      g.max = {p.xoff2, -p.yoff};
      g.uvMin = {float(p.x0) * inv, float(p.y0) * inv};
      g.uvMax = {float(p.x1) * inv, float(p.y1) * inv};
      g.advance = p.xadvance;
    }
    return true;
  }
  return false;
}

const Font::Glyph& Font::Find(uint32_t cp) const {
  size_t at = 0;
  for (const Range& r : kRanges) {
    if (cp >= r.first && cp < r.first + r.count) return _glyphs[at + (cp - r.first)];
    at += r.count;
  }
  return _glyphs['?' - kRanges[0].first];
}

float Font::MeasureWidth(std::string_view text) const {
  float widest = 0, line = 0;
  for (size_t at = 0; at < text.size();) {
    const uint32_t cp = DecodeUtf8(text, at);
    if (cp == '\n') {
      widest = std::max(widest, line);
      line = 0;
      continue;
    }
    line += Find(cp).advance;
  }
  return std::max(widest, line);
}

uint32_t Font::DecodeUtf8(std::string_view s, size_t& at) {
  const auto byte = [&](size_t i) { return uint32_t(uint8_t(s[i])); };
  const uint32_t b0 = byte(at);
  if (b0 < 0x80) {
    ++at;
    return b0;
  }
  const int extra = (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || at + size_t(extra) >= s.size()) {
    ++at;
    return 0xFFFD;
  }
  uint32_t cp = b0 & (0x3Fu >> extra);
  for (int i = 1; i <= extra; ++i) {
    const uint32_t b = byte(at + size_t(i));
    if ((b & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    cp = cp << 6 | (b & 0x3F);
  }
  at += size_t(extra) + 1;
  return cp;
}
