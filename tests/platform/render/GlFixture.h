// GlFixture: a small scene drawn by the GLES 2 backend into an off-screen context, read back
// as an image. The context uses SDL's offscreen video driver (EGL on Mesa's software
// renderer), so it needs no display; a machine where no GL ES context can be made at all
// skips these tests with the reason.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/OffscreenContext.h"
#include "support/OffscreenGl.h"
#include "platform/render/Camera.h"
#include "platform/render/GLES2Backend.h"
#include "platform/render/Image.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"

class GlFixture : public ::testing::Test {
protected:
  static constexpr int kSize = 100;  // target pixels, square

  static void SetUpTestSuite() { _context = SharedOffscreenGl(_error); }

  void SetUp() override {
    if (!_context)
      GTEST_SKIP() << "No OpenGL ES 2 context could be made (" << _error
                   << "); scripts/install-deps.sh installs Mesa's EGL and software drivers";
    _context->MakeCurrent();
    NewScene();
  }
  void TearDown() override { scene.reset(); }  // GPU objects go while the context is current

  // A fresh scene drawn by a fresh backend (table cases start from nothing).
  void NewScene() {
    scene.reset();
    scene = std::make_unique<Scene>();
    render = &scene->System<RenderSystem>();
    auto backend = GLES2Backend::Create();
    ASSERT_TRUE(backend) << "the GLES 2 backend did not start";
    render->SetBackend(std::move(backend));
    render->SetTargetSize(kSize, kSize);
    render->drawEachFrame = false;  // tests read frames through RenderToImage
  }

  // A camera at z = -10 looking at the plane, 10 pixels per arena unit.
  Camera* MakeCamera(Color background = {0, 0, 0, 1}) {
    GameObject* o = scene->CreateObject("camera");
    o->tag = "MainCamera";
    o->transform().localPosition = {0, 0, -10};
    Camera* c = o->AddComponent<Camera>();
    c->orthographicSize = kSize / 20.0f;
    c->backgroundColor = background;
    return c;
  }

  // An axis-aligned rectangle facing the camera (normals towards -z), on its own object.
  MeshRenderer* MakeRect(const char* name, Vec2 min, Vec2 max, float z, Color color, int drawOrder) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{min.x, min.y, z}, {max.x, min.y, z}, {max.x, max.y, z}, {min.x, max.y, z}});
    mesh->SetNormals(std::vector<Vec3>(4, Vec3(0, 0, -1)));
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateBounds();
    return MakeMesh(name, mesh, color, drawOrder);
  }

  MeshRenderer* MakeMesh(const char* name, std::shared_ptr<Mesh> mesh, Color color, int drawOrder) {
    MeshRenderer* r = scene->CreateObject(name)->AddComponent<MeshRenderer>(std::move(mesh));
    r->material = std::make_shared<Material>(ShaderKind::Lit, color);
    r->drawOrder = drawOrder;
    return r;
  }

  Image Frame() {
    Image image;
    EXPECT_TRUE(render->RenderToImage(image, kSize, kSize));
    return image;
  }

  // The pixel where `camera` shows a world point.
  static Color At(const Image& image, const Camera& camera, Vec3 world) {
    const Vec3 s = camera.WorldToScreenPoint(world, image.width, image.height);
    return image.GetPixel(int(s.x), image.height - 1 - int(s.y));
  }

  static ::testing::AssertionResult Near(const Color& got, const Color& want, float tolerance = 3 / 255.0f) {
    const float d = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ") want (" << want.r
                                         << ", " << want.g << ", " << want.b << ")";
  }

  std::unique_ptr<Scene> scene;
  RenderSystem* render = nullptr;

private:
  static inline OffscreenContext* _context = nullptr;
  static inline std::string _error;
};
