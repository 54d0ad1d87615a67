// Texts as drawn: colour tags tint their glyphs and broken tags show as characters;
// alignment places the block inside the rectangle; wrapping keeps lines inside its width.
#include <algorithm>
#include <string>

#include "UIFixture.h"

#include "platform/render/Font.h"
#include "platform/ui/Text.h"

// Prepares text widgets on the fixture's canvas and measures what they draw. Label creates a
// widget, the tests change its fields, and Bounds and Inked turn its glyphs and its string into
// values to compare. Without the default font the tests are skipped, because every check needs
// real glyphs.
class TextTest : public UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    if (!Font::Default()) GTEST_SKIP() << "DejaVu Sans is missing (fonts-dejavu-core)";
  }

  Text* Label(const char* name, Vec2 centre, Vec2 size, const std::string& s) {
    RectTransform* rt = root()->AddChild(name);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    Text* t = rt->gameObject().AddComponent<Text>();
    t->text = s;
    t->fontSize = 60;
    return t;
  }

  // Grows from the first glyph's quad instead of an empty rectangle, which would wrongly pull the
  // origin into the bounds. The text must therefore have at least one glyph.
  static UIRect Bounds(const Text& t) {
    const auto& glyphs = t.glyphs();
    UIRect b{glyphs.at(0).quad.min, glyphs.at(0).quad.max};
    for (const Text::Glyph& g : glyphs) {
      b.min = glm::min(b.min, g.quad.min);
      b.max = glm::max(b.max, g.quad.max);
    }
    return b;
  }

  // Counts bytes, so it matches the number of glyphs only for strings of single-byte characters.
  // "9 Gold" gives 5.
  static size_t Inked(const std::string& s) {  // characters that draw a glyph
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return c != ' ' && c != '\n'; }));
  }
};

TEST_F(TextTest, ColourTagsTintTheirGlyphsAndBrokenTagsAreDrawnAsCharacters) {
  Text* t = Label("Alert", {540, 960}, {1000, 200}, "Use <color=#FDCF00>9 Gold</color> now");
  t->color = Color{1, 1, 1, 1};
  Step();
  // Packed to the vertex format, so that triangles can be matched by exact equality.
  const uint32_t gold = PackColor({0xFD / 255.0f, 0xCF / 255.0f, 0, 1}), white = PackColor(Color::White());
  size_t goldQuads = 0, whiteQuads = 0;
  for (const Triangle& tri : DrawnTriangles()) {
    goldQuads += tri.rgba == gold;
    whiteQuads += tri.rgba == white;
  }
  // 5 inked characters make 10 gold triangles, and the 6 in "Use now" make 12 white ones; the
  // tag's own characters must add none.
  EXPECT_EQ(goldQuads, 2 * Inked("9 Gold")) << "two triangles per glyph";
  EXPECT_EQ(whiteQuads, 2 * Inked("Use now"));

  // The text's alpha fades the tagged span with it.
  t->color.a = 0.5f;
  Step();
  size_t halfGold = 0;
  // The tag's alpha of 1 is multiplied by the text's 0.5, while red, green and blue stay those of
  // the tag.
  for (const Triangle& tri : DrawnTriangles()) halfGold += tri.rgba == PackColor({0xFD / 255.0f, 0xCF / 255.0f, 0, 0.5f});
  EXPECT_EQ(halfGold, 2 * Inked("9 Gold"));

  for (const char* broken : {"<color=#FDCF00>never closed", "<color=gold>x</color>", "a</color>"}) {
    SCOPED_TRACE(broken);
    t->text = broken;
    // Read straight after the text is set, with no Step between: glyphs() has to reflect the new
    // string by itself.
    EXPECT_EQ(t->glyphs().size(), Inked(broken)) << "every character of the tag is drawn";
    EXPECT_TRUE(t->runColors().empty());
  }
  t->richText = false;
  // This tag is well formed, so only the switched-off richText can keep it as characters.
  t->text = "<color=#FDCF00>x</color>";
  EXPECT_EQ(t->glyphs().size(), Inked(t->text)) << "rich text off: tags are characters";
}

TEST_F(TextTest, AlignmentPlacesTheTextInsideItsRectangle) {
  Text* t = Label("Score", {540, 960}, {800, 400}, "12.50%");
  const float slack = 12;  // glyph side bearings, canvas units at 60 per em
  struct Case {
    TextAnchor alignment;
    // Spelled out by hand, so that the checks don't depend on the numeric order of the enum.
    int column, row;  // 0 left / upper, 1 centre, 2 right / lower
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0},    {TextAnchor::UpperCenter, 1, 0}, {TextAnchor::UpperRight, 2, 0},
      {TextAnchor::MiddleLeft, 0, 1},   {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
      {TextAnchor::LowerLeft, 0, 2},    {TextAnchor::LowerCenter, 1, 2}, {TextAnchor::LowerRight, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.alignment));
    t->alignment = c.alignment;
    Step();
    // The rectangle in the widget's own space, which is the space the glyph quads are in.
    const UIRect r = t->rectTransform()->rect();
    const UIRect b = Bounds(*t);
    EXPECT_GE(b.min.x, r.min.x - 1e-3f);
    EXPECT_LE(b.max.x, r.max.x + 1e-3f);
    EXPECT_GE(b.min.y, r.min.y - 1e-3f);
    EXPECT_LE(b.max.y, r.max.y + 1e-3f);
    // Six characters at 60 per em take less than half of the 800 width, so text aligned to the
    // wrong side misses the slack by far.
    if (c.column == 0) {
      EXPECT_LT(b.min.x - r.min.x, slack);
    }
    if (c.column == 1) {
      EXPECT_NEAR(b.center().x, r.center().x, slack);
    }
    if (c.column == 2) {
      EXPECT_LT(r.max.x - b.max.x, slack);
    }
    // The upper edge is max.y, as y points up. The vertical allowance is wider, 30 units here,
    // because digits don't fill the full height of their line.
    if (c.row == 0) {
      EXPECT_LT(r.max.y - b.max.y, 0.5f * t->fontSize);
    }
    if (c.row == 1) {
      EXPECT_NEAR(b.center().y, r.center().y, 0.3f * t->fontSize);
    }
    if (c.row == 2) {
      EXPECT_LT(b.min.y - r.min.y, 0.5f * t->fontSize);
    }
  }
}

TEST_F(TextTest, WrappingBreaksAtSpacesToStayInsideTheWidth) {
  const std::string s = "Oh! enemy in front, slide to enemy to attack him.";
  Text* t = Label("Tutorial", {540, 960}, {500, 600}, s);
  Step();
  // The preferred width is that of the unwrapped text, even while wrapping is on.
  EXPECT_GT(t->preferredSize().x, 500) << "one line would not fit";
  EXPECT_GE(t->lineCount(), 3);
  EXPECT_LE(Bounds(*t).max.x, t->rectTransform()->rect().max.x + 1e-3f);
  EXPECT_EQ(t->glyphs().size(), Inked(s)) << "no character lost at a break";

  t->wrap = false;
  EXPECT_EQ(t->lineCount(), 1);
  EXPECT_GT(Bounds(*t).max.x, t->rectTransform()->rect().max.x) << "unwrapped text overflows";

  t->wrap = true;
  t->text = "line one\nline two";
  EXPECT_EQ(t->lineCount(), 2);
  // The first line lies higher, so the difference is positive and about one line height; the
  // tolerance absorbs the different bottoms of "l" and "o".
  EXPECT_NEAR(t->glyphs().front().quad.min.y - t->glyphs().back().quad.min.y, t->lineHeight(), 0.5f * t->fontSize);

  // A word wider than the rectangle breaks where it must.
  t->text = std::string(40, 'W');
  // There is no space to break at, so the word itself must be split to stay inside the 500 width.
  EXPECT_GT(t->lineCount(), 1);
  EXPECT_LE(Bounds(*t).max.x, t->rectTransform()->rect().max.x + 1e-3f);
}
