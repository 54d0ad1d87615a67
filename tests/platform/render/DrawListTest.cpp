// The draw list the render system builds, checked through the null backend: order, batching,
// culling, views and what drawing would upload.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"

namespace {
// Each call builds a fresh mesh, so a mesh pointer tells a test which renderer an item came from.
std::shared_ptr<Mesh> Triangle() {
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  m->SetTriangles({0, 1, 2});
  return m;
}

// The fixture holds one scene, its render system and one camera. A test adds renderers, calls
// scene.Step to have the list built, then reads the items, views and stats.
class DrawListTest : public ::testing::Test {
protected:
  DrawListTest() : render(scene.System<RenderSystem>()) {
    // The tests read the list straight after scene.Step and do not ask for a frame themselves.
    render.drawEachFrame = true;
    camera = scene.CreateObject("camera")->AddComponent<Camera>();
    // The meshes and lines lie at z = 0, so the camera stands back along -z to have them in front
    // of it.
    camera->transform().localPosition = {0, 0, -10};
  }
  MeshRenderer* AddMesh(const std::string& name, int order, std::shared_ptr<Material> material = nullptr) {
    MeshRenderer* r = scene.CreateObject(name)->AddComponent<MeshRenderer>(Triangle());
    r->drawOrder = order;
    r->material = std::move(material);
    return r;
  }
  LineRenderer* AddLine(const std::string& name, int order) {
    LineRenderer* l = scene.CreateObject(name)->AddComponent<LineRenderer>();
    l->points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    l->drawOrder = order;
    return l;
  }
  // The list is built anew by a step, so call this again after each step rather than keeping
  // references to its items.
  const std::vector<DrawItem>& Items() { return render.drawList().items; }

  // Must stay declared before render: members are initialised in declaration order, and render is
  // bound to a system taken from this scene.
  Scene scene;
  RenderSystem& render;
  Camera* camera = nullptr;
};
}  // namespace

TEST_F(DrawListTest, ItemsFollowDrawOrderThenMaterialThenCreation) {
  auto early = std::make_shared<Material>();
  auto late = std::make_shared<Material>();
  // Three renderers share order 3002. c is created after a but goes first because its material was
  // made earlier; a and e tie on the material too, so creation order puts a ahead of e.
  MeshRenderer* a = AddMesh("a", 3002, late);
  MeshRenderer* b = AddMesh("b", 2000, late);
  MeshRenderer* c = AddMesh("c", 3002, early);
  MeshRenderer* d = AddMesh("d", 2001, late);
  MeshRenderer* e = AddMesh("e", 3002, late);
  scene.Step(0.016f);
  std::vector<const Mesh*> drawn;
  for (const DrawItem& item : Items()) drawn.push_back(item.mesh);
  const std::vector<const Mesh*> want = {b->mesh.get(), d->mesh.get(), c->mesh.get(), a->mesh.get(), e->mesh.get()};
  EXPECT_EQ(drawn, want);
  // Ranks count distinct draw orders: what pulls later layers towards the camera.
  const std::vector<int> ranks = {Items()[0].depthRank, Items()[1].depthRank, Items()[2].depthRank, Items()[4].depthRank};
  // Orders 2000, 2001 and 3002 give ranks 0, 1 and 2. The first and last items of order 3002 share
  // rank 2 although their materials differ.
  EXPECT_EQ(ranks, (std::vector<int>{0, 1, 2, 2}));
}

TEST_F(DrawListTest, DynamicRenderersOfOneStateShareOneDrawCall) {
  AddLine("l1", 3000);
  AddLine("l2", 3000);
  AddLine("l3", 3000);
  scene.Step(0.016f);
  ASSERT_EQ(Items().size(), 1u);
  EXPECT_EQ(Items()[0].vertexCount, 18u);  // three strips of three points, two vertices each
  EXPECT_EQ(render.stats().drawCalls, 1);

  // A mesh drawn between them splits the run; another material gets its own batch.
  AddMesh("between", 3001);
  // l4 has the same state as l1 to l3, but joining their batch would draw it before the mesh at
  // 3001. The four items are therefore l1 to l3 together, the mesh, l4, and l5 with its own
  // material.
  AddLine("l4", 3002);
  LineRenderer* other = AddLine("l5", 3002);
  other->material = std::make_shared<Material>(ShaderKind::VertexColor);
  scene.Step(0.016f);
  ASSERT_EQ(Items().size(), 4u);
  EXPECT_EQ(Items()[0].kind, DrawItemKind::Dynamic);
  EXPECT_EQ(Items()[1].kind, DrawItemKind::Mesh);
  EXPECT_EQ(Items()[2].kind, DrawItemKind::Dynamic);
  EXPECT_EQ(Items()[3].kind, DrawItemKind::Dynamic);
  EXPECT_NE(Items()[2].materialId, Items()[3].materialId);
  EXPECT_EQ(render.stats().drawCalls, 4);
}

TEST_F(DrawListTest, LongStripSplitsIntoBatchesA16BitIndexCanAddress) {
  LineRenderer* trail = AddLine("trail", 3000);
  trail->points.clear();
  // The y value alternates between 0 and 0.01, so the strip bends at each inner point and no two
  // neighbouring points coincide.
  for (int i = 0; i < 40000; ++i) trail->points.push_back({float(i) * 0.01f, float(i % 2) * 0.01f, 0});
  scene.Step(0.016f);
  const DrawList& list = render.drawList();
  // 40000 points at two vertices each make 80000, more than 16-bit indices can reach, so one item
  // cannot hold the strip.
  ASSERT_GE(list.items.size(), 2u);
  size_t quads = 0;
  for (const DrawItem& item : list.items) {
    EXPECT_LE(item.vertexCount, 65535u);
    // Indices count from the item's own first vertex, so the bound is the item's vertexCount and
    // not the size of the whole vertex list.
    for (uint32_t i = item.firstIndex; i < item.firstIndex + item.indexCount; ++i)
      ASSERT_LT(list.indices[i], item.vertexCount) << "index outside its batch";
    // A segment is one quad of two triangles, hence six indices. A split that did not repeat the
    // seam's points in the next batch would lose the joining segment and bring the sum below
    // 39999.
    quads += item.indexCount / 6;
  }
  EXPECT_EQ(quads, 39999u) << "every segment drawn once, none lost at the seams";
}

TEST_F(DrawListTest, OnlyLiveVisibleRenderersOnCulledInLayersAreDrawn) {
  struct Case {
    const char* name;
    int layer;
    uint32_t mask;
    bool visible, active, enabled, meshSet;
    bool drawn;
  };
  const Case cases[] = {
      {"plain", 0, ~0u, true, true, true, true, true},
      {"layer in mask", 13, 1u << 13, true, true, true, true, true},
      {"layer culled", 8, ~(1u << 8), true, true, true, true, false},
      {"not visible", 0, ~0u, false, true, true, true, false},
      {"object inactive", 0, ~0u, true, false, true, true, false},
      {"renderer disabled", 0, ~0u, true, true, false, true, false},
      {"no mesh", 0, ~0u, true, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshRenderer* r = AddMesh(c.name, 2000);
    r->gameObject().layer = c.layer;
    // The camera is shared by the cases, so each one sets the mask again and inherits nothing from
    // the case before.
    camera->cullingMask = c.mask;
    r->visible = c.visible;
    r->gameObject().SetActive(c.active);
    r->SetEnabled(c.enabled);
    if (!c.meshSet) r->mesh = nullptr;
    scene.Step(0.016f);
    EXPECT_EQ(Items().size(), c.drawn ? 1u : 0u);
    // The renderer has to be gone before the next case, or its item would be counted there as
    // well.
    scene.Destroy(&r->gameObject());
    scene.Step(0.016f);
    EXPECT_EQ(render.rendererCount(), 0u) << "a destroyed renderer leaves the system";
  }
}

TEST_F(DrawListTest, CamerasDrawInDepthOrderIntoTheirViewports) {
  // The main camera is created first but has the greater depth, so the minimap at depth 1 becomes
  // views[0].
  camera->depth = 5;
  camera->gameObject().tag = "MainCamera";
  Camera* minimap = scene.CreateObject("minimap")->AddComponent<Camera>();
  minimap->depth = 1;
  minimap->viewportX = 0.5f;
  minimap->viewportY = 0.75f;
  minimap->viewportWidth = 0.5f;
  minimap->viewportHeight = 0.25f;
  minimap->clearFlags = ClearMode::DepthOnly;
  render.SetTargetSize(400, 800);
  AddMesh("thing", 2000);
  scene.Step(0.016f);
  const auto& views = render.drawList().views;
  ASSERT_EQ(views.size(), 2u);
  // Viewport fractions scale with the 400 x 800 target: x = 0.5 * 400 = 200, y = 0.75 * 800 = 600,
  // width 0.5 * 400 = 200, height 0.25 * 800 = 200.
  EXPECT_EQ(views[0].x, 200);
  EXPECT_EQ(views[0].y, 600);
  EXPECT_EQ(views[0].width, 200);
  EXPECT_EQ(views[0].height, 200);
  EXPECT_EQ(views[0].clear, ClearMode::DepthOnly);
  EXPECT_EQ(views[1].width, 400);
  EXPECT_EQ(views[1].itemCount, 1u);
  EXPECT_EQ(Camera::main(), camera);

  // One camera alone, into an image of its own size (the end screen's photograph).
  render.DrawScreenCircle({10, 10}, 5, {1, 1, 1, 1});
  Image photo;
  render.RenderToImage(photo, 64, 64, minimap);
  ASSERT_EQ(render.drawList().views.size(), 1u) << "no other camera and no overlay";
  // The same fractions now apply to the 64 x 64 image and not to the screen target: 0.5 * 64 = 32
  // and 0.25 * 64 = 16.
  EXPECT_EQ(render.drawList().views[0].width, 32);
  EXPECT_EQ(render.drawList().views[0].height, 16);

  // The minimap is still active but does not carry the MainCamera tag, so it does not step in as
  // main.
  camera->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(DrawListTest, ScreenCirclesLastTheFrameThatQueuedThem) {
  render.DrawScreenCircle({100, 100}, 40, {1, 1, 1, 0.5f});
  render.DrawScreenCircle({300, 100}, 10, {1, 1, 1, 0.5f});
  scene.Step(0.016f);
  // The camera's view comes first even with nothing to draw, and the overlay for the circles comes
  // last.
  ASSERT_EQ(render.drawList().views.size(), 2u);
  const DrawView& overlay = render.drawList().views.back();
  EXPECT_FALSE(overlay.depthTest);
  EXPECT_EQ(overlay.clear, ClearMode::Nothing);
  ASSERT_EQ(overlay.itemCount, 1u) << "both circles in one batch";
  // The rim of the first circle lies 40 pixels from its centre.
  const DrawItem& item = Items()[overlay.firstItem];
  // A circle's vertices start with its centre, followed by the rim. The circle queued first comes
  // first in the batch, so the radius read here is 40 and not 10.
  const Vec3 centre = render.drawList().vertices[item.firstVertex].position;
  const Vec3 rim = render.drawList().vertices[item.firstVertex + 1].position;
  EXPECT_FLOAT_EQ(glm::distance(centre, rim), 40.0f);
  scene.Step(0.016f);
  EXPECT_EQ(render.drawList().views.size(), 1u);
}

TEST_F(DrawListTest, NullBackendCountsUploadsPerMeshVersion) {
  MeshRenderer* r = AddMesh("zone", 3002);
  scene.Step(0.016f);
  EXPECT_EQ(render.stats().meshUploads, 1);
  EXPECT_EQ(render.stats().verticesUploaded, 3u);
  scene.Step(0.016f);
  EXPECT_EQ(render.stats().meshUploads, 0);
  EXPECT_EQ(render.stats().drawCalls, 1);
  // Changing the mesh makes its uploaded copy stale, so the next step uploads it once more; the
  // unchanged step before drew it without an upload.
  r->mesh->RecalculateNormals();
  scene.Step(0.016f);
  EXPECT_EQ(render.stats().meshUploads, 1);
  EXPECT_GE(render.stats().buildMilliseconds, 0.0);

  // A mesh with an index past its vertices is skipped, not drawn.
  r->mesh->SetTriangles({0, 1, 7});
  scene.Step(0.016f);
  EXPECT_EQ(render.stats().meshUploads, 0);
  EXPECT_EQ(render.stats().drawCalls, 0);
  Image image;
  EXPECT_FALSE(render.RenderToImage(image)) << "the null backend has no pixels to give";
}

TEST(CameraTest, ScreenPointsOfFlatAndTiltedCameras) {
  Scene scene;
  Camera* camera = scene.CreateObject("camera")->AddComponent<Camera>();
  // This is half the visible height: 800 pixels over 2 * 10 units gives 40 pixels per unit.
  camera->orthographicSize = 10;
  camera->transform().localPosition = {5, 0, -20};
  // Flat: 400 x 800 pixels show 10 x 20 units, 40 pixels per unit, centred on (5, 0).
  Vec3 s = camera->WorldToScreenPoint({7, 5, 0}, 400, 800);
  EXPECT_NEAR(s.x, 200 + 2 * 40, 1e-3);
  EXPECT_NEAR(s.y, 400 + 5 * 40, 1e-3);
  // z carries the distance in front of the camera, 0 - (-20) = 20, which ScreenToWorldPoint needs
  // to find the same point again.
  EXPECT_NEAR(s.z, 20, 1e-4);
  const Vec3 back = camera->ScreenToWorldPoint(s, 400, 800);
  EXPECT_NEAR(glm::distance(back, Vec3(7, 5, 0)), 0, 1e-4);

  // Tilted forward towards +y: a point behind the plane shows lower than the point in front.
  camera->transform().Rotate({-30, 0, 0});
  const float onPlane = camera->WorldToScreenPoint({5, 0, 0}, 400, 800).y;
  const float behind = camera->WorldToScreenPoint({5, 0, 1}, 400, 800).y;
  // The tilt also shifts the point on the plane away from the screen centre; taking the difference
  // cancels that shift and leaves 40 * sin 30 degrees = 20 pixels.
  EXPECT_NEAR(onPlane - behind, 40 * 0.5f, 1e-3) << "1 unit behind drops by sin 30 degrees of a unit";
}
