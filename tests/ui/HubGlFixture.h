// HubGlFixture: the hub on the game scene (HubFixture) drawn by the GLES 2 backend into the
// shared off-screen context, with a way to count pixels of a colour inside a widget.
#pragma once

#include <cmath>
#include <string>

#include "platform/app/OffscreenContext.h"
#include "platform/render/Font.h"
#include "platform/render/GLES2Backend.h"
#include "platform/render/Image.h"
#include "support/OffscreenGl.h"
#include "ui/HubFixture.h"

class HubGlFixture : public HubFixture {
protected:
  static void SetUpTestSuite() { _context = SharedOffscreenGl(_error); }

  void SetUp() override {
    if (!_context) GTEST_SKIP() << "No OpenGL ES 2 context could be made (" << _error << ")";
    if (!Font::Default()) GTEST_SKIP() << "DejaVu Sans is missing (fonts-dejavu-core)";
    _context->MakeCurrent();
    HubFixture::SetUp();
    RenderSystem& render = scene->System<RenderSystem>();
    auto backend = GLES2Backend::Create();
    ASSERT_TRUE(backend);
    render.SetBackend(std::move(backend));
    render.drawEachFrame = false;
  }

  Image Capture() {
    Image image;
    EXPECT_TRUE(scene->System<RenderSystem>().RenderToImage(image));
    return image;
  }

  static bool Near(const Color& a, const Color& b, float tolerance) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
  }

  // Pixels within `tolerance` of `color` inside the widget's rectangle, looked at every `step`
  // pixels; `all` receives how many were looked at.
  int CountInside(const Image& image, const std::string& widget, const Color& color, float tolerance = 0.12f,
                  float step = 1, int* all = nullptr) {
    const UIRect r = canvas().Find<RectTransform>(widget)->canvasRect();
    const float d = step / canvas().scaleFactor();
    int n = 0, seen = 0;
    for (float y = r.min.y; y < r.max.y; y += d)
      for (float x = r.min.x; x < r.max.x; x += d) {
        const Vec2 p = canvas().CanvasToScreen({x, y});
        const int px = int(p.x), py = image.height - 1 - int(p.y);
        if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
        ++seen;
        if (Near(image.GetPixel(px, py), color, tolerance)) ++n;
      }
    if (all) *all = seen;
    return n;
  }

  static inline OffscreenContext* _context = nullptr;
  static inline std::string _error;
};
