// The match's procedural looks as data: vehicles built to drive along +y, and dynamic
// renderers that leave out only what lies wholly outside the camera's view.
#include <gtest/gtest.h>

#include <memory>

#include "main/Cameras.h"
#include "looks/CarDesigns.h"
#include "looks/GroundLine.h"
#include "looks/ModelRenderer.h"
#include "looks/Models.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"

// Checks vehicle models straight from their vertex data, with no scene, then checks culling
// through real renders. The culling tests share a fixture holding a scene and one fixed camera.
// They place an object, render on demand and read an empty draw list as the sign that the object
// was left out.
TEST(VehicleModelTest, EveryVehicleLooksForwardAlongPlusYWithItsLightsAtTheEnds) {
  const Color head{1.0f, 0.95f, 0.72f, 1}, tail{0.86f, 0.13f, 0.12f, 1};
  for (const CarDesign& design : CarDesigns::All()) {
    SCOPED_TRACE(design.name);
    const Model& m = *CarDesigns::ModelOf(design.name);
    const Vec3 size = m.boundsMax - m.boundsMin;
    EXPECT_GT(size.y, size.x * 1.3f) << "longer than wide";
    EXPECT_LT(m.boundsMax.z, 0.05f) << "stands on the plane, built upwards (-z)";
    EXPECT_LT(m.boundsMin.z, -0.5f);
    int heads = 0, tails = 0;
    for (const ModelVertex& v : m.vertices) {
      // The colour is found in two steps, from vertex to shade to palette entry. The comparison is
      // exact, so a light counts only if its palette colour equals head or tail.
      const Color c = m.colors[m.shades[v.shade].color];
      if (c == head) {
        EXPECT_GT(v.position.y, m.boundsMax.y - 0.25f * size.y) << "head lights in the front quarter";
        ++heads;
      }
      if (c == tail) {
        EXPECT_LT(v.position.y, m.boundsMin.y + 0.25f * size.y) << "tail lights in the back quarter";
        ++tails;
      }
    }
    // The product is zero if either kind is missing. Racer and Tank may lack lights, but any they
    // have must still pass the position checks above.
    if (design.body != VehicleKind::Racer && design.body != VehicleKind::Tank) {
      EXPECT_GT(heads * tails, 0) << "it has both";
    }
  }
}

class ViewCullingTest : public ::testing::Test {
protected:
  void SetUp() override {
    scene = std::make_unique<Scene>();
    render = &scene->System<RenderSystem>();
    render->SetTargetSize(100, 200);  // half extents 5 x 10 at size 10
    // Frames are built only when VerticesDrawn() asks for one.
    render->drawEachFrame = false;
    GameObject* o = scene->CreateObject("camera");
    o->transform().Rotate({Cameras::kTilt, 0, 0});
    o->transform().SetPosition(Cameras::OffsetFor(10, 0.5f));  // looking at the origin
    camera = o->AddComponent<Camera>();
    camera->orthographicSize = 10;
  }
  size_t VerticesDrawn() {
    render->Render();
    return render->drawList().vertices.size();
  }
  std::unique_ptr<Scene> scene;
  RenderSystem* render = nullptr;
  Camera* camera = nullptr;
};

TEST_F(ViewCullingTest, AModelIsLeftOutOnlyWhenWhollyOutsideTheView) {
  struct Case {
    Vec3 at;
    bool drawn;
  };
  // The view is 10 wide; a car reaches about 1.1 from its middle.
  const Case cases[] = {{{0, 0, 0}, true}, {{5.6f, 0, 0}, true}, {{-5.6f, 3, 0}, true}, {{7.5f, 0, 0}, false},
                        {{-7.5f, 0, 0}, false}, {{0, 40, 0}, false}, {{0, -40, 0}, false}};
  GameObject* car = scene->CreateObject("car");
  car->AddComponent<ModelRenderer>(Models::Vehicle(VehicleKind::Coupe));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "car at " << c.at.x << ", " << c.at.y);
    // The same car moves between renders, so a visibility result kept from an earlier position
    // would fail here.
    car->transform().SetPosition(c.at);
    EXPECT_EQ(VerticesDrawn() > 0, c.drawn);
  }
}

TEST_F(ViewCullingTest, ATrailIsLeftOutOnlyWhenWhollyOutsideTheView) {
  struct Case {
    Vec2 from, to;
    bool drawn;
  };
  const Case cases[] = {{{-20, 0}, {20, 0}, true},    // across the view, both ends outside it
                        {{5.3f, -3}, {5.3f, 3}, true}, // its width reaches in
                        {{12, -3}, {12, 3}, false},
                        {{-3, 30}, {3, 30}, false}};
  GroundLine* trail = scene->CreateObject("trail")->AddComponent<GroundLine>();
  trail->SetWidth(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "trail from " << c.from.x << ", " << c.from.y);
    // The middle point is the average of the ends: -20 and 20 give 0, in view.
    trail->points = {Vec3(c.from, 0.8f), Vec3((c.from + c.to) * 0.5f, 0.8f), Vec3(c.to, 0.8f)};
    EXPECT_EQ(VerticesDrawn() > 0, c.drawn);
  }
}
