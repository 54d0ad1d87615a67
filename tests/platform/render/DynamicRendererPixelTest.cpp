// Pixels of the renderers that build their geometry every frame: text, sprites, particles and
// the joystick's circles over the scene.
#include "GlFixture.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"

using DynamicRendererPixelTest = GlFixture;

// Builds a scene with one dynamic renderer per test, draws it off-screen at 100 by 100 pixels and
// compares single pixels with colours worked out beforehand. World points go through the camera to
// find the pixel, while the joystick is checked in screen pixels. The fixture turns off drawing
// during a step, so particles and joystick need a Step to update before Frame draws them. Render
// statistics describe the latest frame, and Input is shared static state that its test resets at
// both ends.
TEST_F(DynamicRendererPixelTest, TextDrawsInsideItsAnchoredBoxOnly) {
  ASSERT_TRUE(Font::Default()) << "DejaVuSans.ttf should be copied into the build";
  Camera* camera = MakeCamera({0, 0, 0, 1});
  GameObject* label = scene->CreateObject("label");
  label->transform().localPosition = {-4, -3, 0};
  TextMesh* text = label->AddComponent<TextMesh>();
  text->text = "HM";
  text->characterSize = 3;
  text->anchor = TextAnchor::LowerLeft;
  text->color = {1, 1, 0, 1};
  // At 10 pixels per unit a box over 2 units each way spans more than 20 pixels, enough for the
  // count of 100 lit pixels below to be reachable.
  const Vec2 box = text->LocalSize();
  ASSERT_GT(box.x, 2.0f);
  ASSERT_GT(box.y, 2.0f);

  const Image frame = Frame();
  const Vec3 lo = camera->WorldToScreenPoint({-4, -3, 0}, kSize, kSize);
  const Vec3 hi = camera->WorldToScreenPoint({-4 + box.x, -3 + box.y, 0}, kSize, kSize);
  int inside = 0, outside = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const Color c = frame.GetPixel(x, kSize - 1 - y);  // y from the bottom, as screen points
      if (c.r < 0.5f) continue;
      // Green is compared with the pixel's own red, not with 1, so a partly covered edge pixel
      // such as (0.6, 0.6, 0) still counts as yellow.
      EXPECT_TRUE(Near(Color{c.r, c.g, 0, 1}, Color{c.r, c.r, 0, 1}, 0.02f)) << "text is yellow";
      // The box is widened by one pixel on each side, because its corners are cut to whole pixels
      // and glyph edges may touch the next one.
      const bool in = x >= int(lo.x) - 1 && x <= int(hi.x) + 1 && y >= int(lo.y) - 1 && y <= int(hi.y) + 1;
      (in ? inside : outside) += 1;
    }
  EXPECT_GT(inside, 100) << "the glyphs cover part of their box";
  EXPECT_EQ(outside, 0);
}

TEST_F(DynamicRendererPixelTest, SpriteShowsItsTextureTheRightWayUp) {
  // Four texels: red top left, green top right, blue bottom left, white bottom right.
  Image image(2, 2);
  image.SetPixel(0, 0, {1, 0, 0, 1});
  image.SetPixel(1, 0, {0, 1, 0, 1});
  image.SetPixel(0, 1, {0, 0, 1, 1});
  image.SetPixel(1, 1, {1, 1, 1, 1});
  auto texture = std::make_shared<Texture>(std::move(image));
  // Each texel covers 20 by 20 pixels. Linear filtering would mix in about 2.5% of the neighbour
  // half a pixel from a texel's centre, more than Near's default tolerance of 3/255.
  texture->linearFilter = false;
  Camera* camera = MakeCamera({0, 0, 0, 1});
  SpriteRenderer* sprite = scene->CreateObject("icon")->AddComponent<SpriteRenderer>();
  sprite->texture = texture;
  sprite->size = {4, 4};
  const Image frame = Frame();
  EXPECT_TRUE(Near(At(frame, *camera, {-1, 1, 0}), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(At(frame, *camera, {1, 1, 0}), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(At(frame, *camera, {-1, -1, 0}), {0, 0, 1, 1}));
  EXPECT_TRUE(Near(At(frame, *camera, {1, -1, 0}), {1, 1, 1, 1}));
  // The sprite ends at x = 2, so this point shows the background.
  EXPECT_TRUE(Near(At(frame, *camera, {3, 0, 0}), {0, 0, 0, 1}));
  EXPECT_EQ(render->stats().textureUploads, 1);
  Frame();
  EXPECT_EQ(render->stats().textureUploads, 0) << "an unchanged texture stays on the GPU";
}

TEST_F(DynamicRendererPixelTest, ParticlesDrawTheirTintedStartColour) {
  Camera* camera = MakeCamera({0, 0, 0, 1});
  GameObject* fx = scene->CreateObject("fx");
  fx->transform().localPosition = {1, 1, 0};
  ParticleSystem* ps = fx->AddComponent<ParticleSystem>();
  ps->rateOverTime = 0;
  ps->bursts = {{0, 5}};
  // Without speed the five particles stay stacked, and as they are opaque the top one alone gives
  // the pixel its colour.
  ps->startSpeed = 0;
  ps->startSize = 3;
  ps->startLifetime = 10;
  ps->startColor = {1, 1, 1, 1};
  PropertyBlock block;
  block.SetColor("_Color", {1, 0.5f, 0, 1});
  ps->SetPropertyBlock(block);
  // The burst at time 0 is emitted by this step; Frame only draws what the step left behind.
  scene->Step(0.02f);
  ASSERT_EQ(ps->particleCount(), 5);
  const Image frame = Frame();
  EXPECT_TRUE(Near(At(frame, *camera, {1, 1, 0}), {1, 0.5f, 0, 1}, 0.02f));
  EXPECT_TRUE(Near(At(frame, *camera, {-2, -2, 0}), {0, 0, 0, 1}));
  EXPECT_EQ(render->stats().drawCalls, 1) << "the five quads make one batch";
}

TEST_F(DynamicRendererPixelTest, PressedJoystickIsDrawnAsTwoCirclesOverTheScene) {
  Input::Reset();
  // Matching the screen to the render target makes pointer positions and frame pixels the same
  // units.
  Input::SetScreenSize({float(kSize), float(kSize)});
  MakeCamera({0, 0, 0, 1});
  Joystick* stick = scene->CreateObject("joystick")->AddComponent<Joystick>();
  Input::QueuePointer({PointerPhase::Down, PointerEvent::kMouse, {50, 50}});
  Input::QueuePointer({PointerPhase::Move, PointerEvent::kMouse, {80, 50}});
  scene->Step(0.02f);
  ASSERT_TRUE(stick->isPressed());
  const float r = stick->radiusPixels();  // 12 px: the knob stops at (62, 50)
  const Image frame = Frame();
  auto at = [&](float x, float y) { return frame.GetPixel(int(x), kSize - 1 - int(y)).r; };
  const float base = stick->baseColor.a;
  // For example, alphas of 0.3 and 0.5 would give 0.3 + 0.5 * 0.7 = 0.65 where the circles
  // overlap.
  const float knob = base + stick->knobColor.a * (1 - base);  // white over white over black
  EXPECT_NEAR(at(50 + r - r * stick->knobSize * 0.5f, 50), knob, 0.02f) << "the knob, at the clamped drag";
  // This point lies beyond the base circle's edge at 50 + r, so the knob is blended with black
  // alone.
  EXPECT_NEAR(at(50 + r + r * stick->knobSize * 0.5f, 50), stick->knobColor.a, 0.02f) << "its outer half";
  EXPECT_NEAR(at(50 - r * 0.7f, 50), base, 0.02f) << "the base circle where the press started";
  EXPECT_NEAR(at(50, 50 + r * 0.8f), base, 0.02f);
  EXPECT_NEAR(at(50 + r * 2, 50), 0, 0.02f) << "nothing past the knob";
  EXPECT_NEAR(at(10, 10), 0, 0.02f);

  Input::QueuePointer({PointerPhase::Up, PointerEvent::kMouse, {80, 50}});
  scene->Step(0.02f);
  const Image released = Frame();
  // Row kSize - 51 is screen height 50 counted from the top, the centre of the circles before the
  // release.
  EXPECT_NEAR(released.GetPixel(50, kSize - 51).r, 0, 0.02f) << "hidden once released";
  Input::Reset();
}
