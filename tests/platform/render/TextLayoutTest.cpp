// Text layout from the DejaVu Sans atlas: anchors, alignment of lines, UTF-8.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Font.h"
#include "platform/render/GeometrySink.h"
#include "platform/render/RenderView.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Scene.h"

namespace {
// Lays strings out with a TextMesh, turns them into quads through a GeometrySink and checks where
// the vertices land. Glyphs() reduces a run of quads to its bounds, which the layout tests compare
// with LocalSize(). The last test skips the mesh and asks Font directly about decoding and widths.
struct Box {
  // Inverted limits let the first vertex set both corners; an empty range of quads leaves the box
  // inverted.
  Vec2 min{1e9f}, max{-1e9f};
};

// The glyph quads of `text` as drawn, in world units (the object sits at the origin).
Box Glyphs(const TextMesh& text, size_t firstQuad = 0, size_t quadCount = 1000) {
  DrawList list;
  GeometrySink sink(list);
  text.AppendGeometry(RenderView{}, DrawItem{}, sink);
  sink.Close();
  Box b;
  // A quad is four vertices, so quads 4 and 5 are vertices 16 to 23. The default count of 1000 is
  // cut to what was drawn.
  for (size_t i = firstQuad * 4; i < std::min(list.vertices.size(), (firstQuad + quadCount) * 4); ++i) {
    b.min = glm::min(b.min, Vec2(list.vertices[i].position));
    b.max = glm::max(b.max, Vec2(list.vertices[i].position));
  }
  return b;
}
}  // namespace

TEST(TextLayoutTest, AnchorPutsTheTextBoxAroundTheObject) {
  ASSERT_TRUE(Font::Default()) << "DejaVuSans.ttf should be copied into the build";
  Scene scene;
  TextMesh* text = scene.CreateObject("label")->AddComponent<TextMesh>();
  text->text = "Hello";
  text->characterSize = 2;
  for (int a = 0; a < 9; ++a) {
    SCOPED_TRACE(testing::Message() << "anchor " << a);
    text->anchor = TextAnchor(a);
    const Vec2 size = text->LocalSize();
    const int column = a % 3, row = a / 3;
    // Anchors run row by row from the top left. Anchor 5 is column 2, row 1: the box starts a full
    // width left of the object and half a height below it.
    const Vec2 lo(-size.x * 0.5f * float(column), -size.y * 0.5f * float(2 - row));  // the anchored box
    const Vec2 hi = lo + size;
    const Box g = Glyphs(*text);
    EXPECT_GE(g.min.x, lo.x - 0.05f);
    EXPECT_LE(g.max.x, hi.x + 0.05f);
    EXPECT_GE(g.min.y, lo.y - 0.05f);
    EXPECT_LE(g.max.y, hi.y + 0.05f);
    // The glyphs fill most of the box's width: the ink of "Hello" spans it but for bearings.
    EXPECT_GT(g.max.x - g.min.x, size.x * 0.85f);
  }
}

TEST(TextLayoutTest, LinesAlignWithinTheBox) {
  ASSERT_TRUE(Font::Default());
  Scene scene;
  TextMesh* text = scene.CreateObject("label")->AddComponent<TextMesh>();
  text->text = "WWWW\nii";
  text->anchor = TextAnchor::UpperLeft;
  struct Case {
    TextAlignment alignment;
    float wantCentreOfSecondLine;  // as a fraction of the box width
  };
  for (Case c : {Case{TextAlignment::Left, 0.06f}, Case{TextAlignment::Center, 0.5f}, Case{TextAlignment::Right, 0.94f}}) {
    SCOPED_TRACE(int(c.alignment));
    text->alignment = c.alignment;
    const float width = text->LocalSize().x;
    // The newline draws no quad, so "WWWW" takes quads 0 to 3 and "ii" takes 4 and 5. The
    // upper-left anchor puts the box's left edge at x = 0, so dividing by the width gives a
    // fraction.
    const Box second = Glyphs(*text, 4, 2);
    EXPECT_NEAR((second.min.x + second.max.x) * 0.5f / width, c.wantCentreOfSecondLine, 0.06f);
    EXPECT_LT(second.max.y, Glyphs(*text, 0, 4).min.y) << "the second line is below the first";
  }
}

TEST(TextLayoutTest, Utf8DecodesLatinLettersAndReplacesBrokenBytes) {
  struct Case {
    std::string text;
    std::vector<uint32_t> want;
  };
  const Case cases[] = {
      {"Az", {'A', 'z'}},
      {"caf\xC3\xA9", {'c', 'a', 'f', 0xE9}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xF0\x9F\x98\x80!", {0x1F600, '!'}},
      {"\xC3", {0xFFFD}},               // cut short
      {"\xC3(", {0xFFFD, '('}},         // not a continuation byte
      {"\xFF" "a", {0xFFFD, 'a'}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> got;
    // DecodeUtf8 moves `at` itself and must pass at least one byte even on broken input, or this
    // loop would not end.
    for (size_t at = 0; at < c.text.size();) got.push_back(Font::DecodeUtf8(c.text, at));
    EXPECT_EQ(got, c.want) << c.text;
  }
  const auto font = Font::Default();
  ASSERT_TRUE(font);
  EXPECT_FLOAT_EQ(font->MeasureWidth("\xC3\xA9"), font->Find(0xE9).advance);
  EXPECT_FLOAT_EQ(font->MeasureWidth("\xE2\x82\xAC"), font->Find('?').advance) << "outside the atlas: '?'";
  EXPECT_NE(&font->Find(0x2019), &font->Find('?')) << "the curly apostrophe of written texts is in the atlas";
  // The width is that of the widest line, not the sum of both.
  EXPECT_FLOAT_EQ(font->MeasureWidth("ab\na"), font->Find('a').advance + font->Find('b').advance);
}
