// How the UI's widgets become draw calls (null backend): widgets consecutive in drawing order
// that sample one texture share a batch, plain panels share the labels' atlas through its
// white patch, a fully transparent widget breaks no batch, and drawing order is never traded
// for fewer batches.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"
#include "UIFixture.h"

namespace {
class UIBatchTest : public UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    render->drawEachFrame = true;
  }
  Text* Label(const char* name, Vec2 centre, const char* words, Color color = Color::White()) {
    RectTransform* rt = root()->AddChild(name);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = centre;
    rt->sizeDelta = {400, 80};
    Text* t = rt->gameObject().AddComponent<Text>();
    t->text = words;
    t->color = color;
    return t;
  }
  UIImage* Icon(const char* name, Vec2 centre, const std::shared_ptr<Texture>& texture) {
    UIImage* image = Box(name, centre, {100, 100});
    image->texture = texture;
    return image;
  }
  int DrawCalls() {
    Step();
    return render->stats().drawCalls;
  }
};

TEST_F(UIBatchTest, ConsecutiveWidgetsOfOneTextureCostOneDrawCall) {
  auto icon = Texture::Disc(16);
  for (int i = 0; i < 6; ++i) Icon("icon", {100.0f + 150 * i, 500}, icon);
  EXPECT_EQ(DrawCalls(), 1);
}

TEST_F(UIBatchTest, PanelsAndLabelsInTurnShareTheAtlas) {
  if (!Font::Default()) GTEST_SKIP() << "DejaVu Sans is missing (fonts-dejavu-core)";
  for (int i = 0; i < 5; ++i) {
    Box("panel", {540, 300.0f + 250 * i}, {600, 200}, nullptr, Color{0.2f, 0.3f, 0.8f, 0.9f});
    Label("label", {540, 300.0f + 250 * i}, "PLAY");
  }
  EXPECT_EQ(DrawCalls(), 1);

  // Every panel vertex samples the middle of an opaque white patch of that atlas: whatever
  // texels linear filtering mixes there are white and opaque, so panels look as before.
  const Texture* atlas = Font::Default()->atlas().get();
  const DrawList& list = render->drawList();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].texture, atlas);
  const Vec2 patch = atlas->whiteTexel;
  ASSERT_GE(patch.x, 0) << "the atlas has a white patch";
  const Image& image = atlas->image();
  const int px = int(patch.x * float(image.width)), py = int(patch.y * float(image.height));
  for (int y = py - 2; y <= py + 1; ++y)
    for (int x = px - 2; x <= px + 1; ++x) {
      const Color c = image.GetPixel(x, y);
      EXPECT_EQ(PackColor(c), 0xffffffffu) << "texel " << x << "," << y;
    }
  int panelVertices = 0;
  for (uint32_t v = 0; v < list.items[0].vertexCount; ++v) {
    const DynamicVertex& vertex = list.vertices[list.items[0].firstVertex + v];
    if (vertex.rgba >> 24 != 255) {  // the panels' colour (labels are opaque white)
      ++panelVertices;
      EXPECT_EQ(vertex.uv, patch);
    }
  }
  EXPECT_EQ(panelVertices, 5 * 4);
}

TEST_F(UIBatchTest, AFullyTransparentWidgetBreaksNoBatch) {
  if (!Font::Default()) GTEST_SKIP() << "DejaVu Sans is missing (fonts-dejavu-core)";
  auto icon = Texture::Disc(16);
  Icon("first", {200, 500}, icon);
  Text* hidden = Label("faded", {500, 500}, "00:42", Color{1, 1, 1, 0});
  Icon("second", {800, 500}, icon);
  EXPECT_EQ(DrawCalls(), 1);
  hidden->color.a = 0.5f;  // shown again: it is drawn between the icons, in its own batch
  EXPECT_EQ(DrawCalls(), 3);
}

TEST_F(UIBatchTest, DrawingOrderIsKeptOverFewerBatches) {
  // An icon between two panels lies over the first and under the second: three batches.
  auto icon = Texture::Disc(16);
  Box("under", {540, 500}, {300, 300}, nullptr, Color{1, 0, 0, 1});
  Icon("icon", {540, 500}, icon);
  Box("over", {540, 500}, {200, 200}, nullptr, Color{0, 1, 0, 1});
  EXPECT_EQ(DrawCalls(), 3);
  const DrawList& list = render->drawList();
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[1].texture, icon.get());
  EXPECT_NE(list.items[0].texture, icon.get());
  EXPECT_EQ(list.items[2].texture, list.items[0].texture) << "plain panels sample one texture";
}
}  // namespace
