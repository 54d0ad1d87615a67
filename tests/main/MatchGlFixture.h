// MatchGlFixture: the game scene of MatchFixture drawn by the GLES 2 backend into an
// off-screen context (SDL's offscreen video driver on Mesa's software renderer), a match
// started and the human landed, the ground's marks and the user interface left out so pixels
// show the match alone. A machine where no GL ES context can be made skips with the reason.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "main/Cameras.h"
#include "match/FollowTarget.h"
#include "match/MatchFixture.h"
#include "platform/app/OffscreenContext.h"
#include "support/OffscreenGl.h"
#include "platform/render/Camera.h"
#include "platform/render/GLES2Backend.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"

class MatchGlFixture : public MatchFixture {
public:
  static constexpr int kWidth = 270, kHeight = 480;  // the window's portrait shape, half size

  static void SetUpTestSuite() { _context = SharedOffscreenGl(_error); }

  void SetUp() override {
    if (!_context)
      GTEST_SKIP() << "No OpenGL ES 2 context could be made (" << _error
                   << "); scripts/install-deps.sh installs Mesa's EGL and software drivers";
    _context->MakeCurrent();
    MatchFixture::SetUp();
    render = &scene->System<RenderSystem>();
    auto backend = GLES2Backend::Create();
    ASSERT_TRUE(backend) << "the GLES 2 backend did not start";
    render->SetBackend(std::move(backend));
    render->drawEachFrame = false;  // frames are read through Frame()
    refs.decor->SetActive(false);
    // Weather particles drift over any pixel a test reads.
    for (GameObject* cam : {refs.camera, refs.homeCamera})
      if (Transform* weather = cam->transform().Find("Weather")) weather->gameObject().SetActive(false);
    WearDefaultSkins();
    human = StartMatchAndLand();
    ASSERT_NE(human, nullptr);
    Freeze(human);
    if (GameObject* ui = scene->Find("UICamera")) ui->SetActive(false);
    camera = refs.camera->GetComponent<Camera>();
    focus = scene->CreateObject("Focus");
  }
  void TearDown() override {
    scene.reset();  // GPU objects go while the context is current
  }

  // The gameplay camera frames `at` (at the lower middle of the view, as it frames the human).
  void LookAt(Vec2 at) {
    focus->transform().SetPosition(Vec3(at, 0));
    refs.camera->GetComponent<FollowTarget>()->SetTarget(focus);
  }

  Image Frame() {
    Step(1);  // the camera follows, effects and labels settle
    Image image;
    EXPECT_TRUE(render->RenderToImage(image, kWidth, kHeight));
    return image;
  }

  Vec2 ScreenOf(Vec3 world) const {
    const Vec3 s = camera->WorldToScreenPoint(world, kWidth, kHeight);
    return {s.x, s.y};
  }
  // The pixel where the gameplay camera shows a world point (z 0 unless given).
  Color At(const Image& image, Vec3 world) const { return PixelAt(image, ScreenOf(world)); }
  static Color PixelAt(const Image& image, Vec2 screen) {
    return image.GetPixel(int(screen.x), image.height - 1 - int(screen.y));
  }

  static ::testing::AssertionResult Near(const Color& got, const Color& want, float tolerance = 4 / 255.0f) {
    const float d = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ") want (" << want.r
                                         << ", " << want.g << ", " << want.b << ")";
  }

  RenderSystem* render = nullptr;
  Player* human = nullptr;
  Camera* camera = nullptr;
  GameObject* focus = nullptr;

private:
  static inline OffscreenContext* _context = nullptr;
  static inline std::string _error;
};
