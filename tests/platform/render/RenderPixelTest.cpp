// Pixels of small scenes drawn by the GLES 2 backend: what the arena, territories, trails and
// the tilted game camera rely on.
#include <algorithm>

#include "GlFixture.h"
#include "platform/render/LineRenderer.h"

namespace {
// Draws small scenes of rectangles, polygons and line strips through the real backend and compares
// chosen pixels with the expected colours. Meshes lie on or near the plane z = 0 and mostly face
// the camera, so lit materials show their plain colour and a mismatch points to geometry, order or
// overrides. The fixture supplies a fresh scene for each test, and table tests call NewScene for
// each case. Frame has to come after the setup, and the upload statistics depend on which frames
// were drawn before.
const Color kBackground{0, 0, 0, 1};
const Color kGround{0.2f, 0.6f, 0.3f, 1};
// Half of kGround in each channel, so ground and shadow differ far beyond the tolerance of 3/255.
const Color kShadow{0.1f, 0.3f, 0.15f, 1};
const Color kRed{0.9f, 0.2f, 0.2f, 1};
const Color kBlue{0.2f, 0.3f, 0.9f, 1};
}  // namespace

using RenderPixelTest = GlFixture;

TEST_F(RenderPixelTest, CameraOverGroundShowsGroundAtCentreAndBackgroundBeyond) {
  Camera* camera = MakeCamera(kBackground);
  MakeRect("ground", {-3, -3}, {3, 3}, 0, kGround, 2000);
  const Image frame = Frame();
  EXPECT_TRUE(Near(At(frame, *camera, {0, 0, 0}), kGround));
  // At 10 pixels per unit the ground spans pixels 20 to 80. This point is 2 pixels inside its
  // edge, and the one at x = -3.3 is 3 pixels outside.
  EXPECT_TRUE(Near(At(frame, *camera, {2.8f, -2.8f, 0}), kGround));
  EXPECT_TRUE(Near(At(frame, *camera, {4, 4, 0}), kBackground));
  EXPECT_TRUE(Near(At(frame, *camera, {-3.3f, 0, 0}), kBackground));
}

TEST_F(RenderPixelTest, ConcavePolygonShowsItsColourInsideAndTheGroundOutside) {
  Camera* camera = MakeCamera(kBackground);
  MakeRect("ground", {-4, -4}, {4, 4}, 0, kGround, 2000);
  // An L: the square [-2, 2]^2 without its upper right quarter, wound and turned as a
  // territory mesh is (facing -z, towards the camera).
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({{-2, -2, 0}, {2, -2, 0}, {2, 0, 0}, {0, 0, 0}, {0, 2, 0}, {-2, 2, 0}});
  // A fan from vertex 0 works for this concave outline because that corner sees the whole shape.
  // Each triangle is listed clockwise in the plane, which turns its normal to -z.
  mesh->SetTriangles({0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 5, 4});
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  // Normals pointing the other way would dim the colour, so they are checked before any pixel is
  // blamed on the shape.
  ASSERT_LT(mesh->normals()[0].z, -0.99f);
  MakeMesh("zone", mesh, kRed, 3002);

  const Image frame = Frame();
  for (Vec3 inside : {Vec3(-1, -1, 0), Vec3(1.5f, -1, 0), Vec3(-1, 1.5f, 0), Vec3(-1.8f, -1.8f, 0)}) {
    SCOPED_TRACE(testing::Message() << "inside " << inside.x << ", " << inside.y);
    EXPECT_TRUE(Near(At(frame, *camera, inside), kRed));
  }
  // The first two points lie in the missing quarter, the second only 3 pixels above the notch's
  // edge; a fill of the outer square would cover both.
  for (Vec3 outside : {Vec3(1, 1, 0), Vec3(1.8f, 0.3f, 0), Vec3(3, 3, 0), Vec3(-3, 0, 0), Vec3(0, -2.5f, 0)}) {
    SCOPED_TRACE(testing::Message() << "outside " << outside.x << ", " << outside.y);
    EXPECT_TRUE(Near(At(frame, *camera, outside), kGround));
  }
}

TEST_F(RenderPixelTest, LineStripShowsItsColourAlongThePathOnly) {
  Camera* camera = MakeCamera(kBackground);
  MakeRect("ground", {-4.5f, -4.5f}, {4.5f, 4.5f}, 0, kGround, 2000);
  LineRenderer* trail = scene->CreateObject("trail")->AddComponent<LineRenderer>();
  trail->points = {{-3, -2, 0}, {3, -2, 0}, {3, 3, 0}};  // with a right-angle turn
  // The strip reaches 0.3 to each side of its path: y = -1.8 is still on it, y = -2.6 is not.
  trail->SetWidth(0.6f);
  trail->SetColor(kRed);
  // A second strip in local space, moved by its object, fading from red to blue.
  GameObject* holder = scene->CreateObject("local");
  holder->transform().localPosition = {0, 2, 0};
  LineRenderer* fade = holder->AddComponent<LineRenderer>();
  // The points are now relative to the holder, so the strip runs from (-3, 2) to (1, 2) in the
  // world.
  fade->useWorldSpace = false;
  fade->points = {{-3, 0, 0}, {1, 0, 0}};
  fade->SetWidth(0.6f);
  fade->startColor = kRed;
  fade->endColor = kBlue;

  const Image frame = Frame();
  for (Vec3 on : {Vec3(-2.5f, -2, 0), Vec3(0, -2, 0), Vec3(3, -2, 0), Vec3(3, 0, 0), Vec3(3, 2.7f, 0), Vec3(0, -1.8f, 0)}) {
    SCOPED_TRACE(testing::Message() << "on the strip at " << on.x << ", " << on.y);
    EXPECT_TRUE(Near(At(frame, *camera, on), kRed));
  }
  // The points at x = -3.5 and y = 3.5 lie half a unit beyond the two ends, so the strip must stop
  // at its end points.
  for (Vec3 off : {Vec3(0, 0, 0), Vec3(0, -2.6f, 0), Vec3(-3.5f, -2, 0), Vec3(2.4f, 0, 0), Vec3(3, 3.5f, 0)}) {
    SCOPED_TRACE(testing::Message() << "off the strip at " << off.x << ", " << off.y);
    EXPECT_TRUE(Near(At(frame, *camera, off), kGround));
  }
  // By length along the local strip: red at its start, blue at its end, between halfway.
  const Color start = At(frame, *camera, {-2.9f, 2, 0});
  const Color end = At(frame, *camera, {0.9f, 2, 0});
  const Color middle = At(frame, *camera, {-1, 2, 0});
  // The sample is 0.1 along a strip 4 long, which already shifts red and blue by about 0.7 * 0.025
  // = 0.018, more than the default tolerance allows.
  EXPECT_TRUE(Near(start, kRed, 0.03f));
  EXPECT_TRUE(Near(end, kBlue, 0.03f));
  EXPECT_TRUE(Near(middle, Lerp(kRed, kBlue, 0.5f), 0.03f));
  EXPECT_TRUE(Near(At(frame, *camera, {1.5f, 2, 0}), kGround));  // past its end
}

TEST_F(RenderPixelTest, TiltedCameraShowsWhatLiesBehindThePlaneAsABandBelowIt) {
  // The game's look: the ground on the plane and its shadow copy 2 units behind it, drawn
  // after it (draw order 2001) but hidden by it wherever the two overlap on screen.
  Camera* camera = MakeCamera(kBackground);
  camera->transform().localPosition = {0, 0, 0};
  camera->transform().Rotate({-30, 0, 0});
  // The rotation has to come first, because forward() is read from it; backing off 10 units along
  // it keeps the origin in the middle of the view.
  camera->transform().localPosition = -camera->transform().forward() * 10.0f;  // looking at the origin
  MakeRect("ground", {-3, -3}, {3, 3}, 0, kGround, 2000);
  MakeRect("shadow", {-3, -3}, {3, 3}, 2, kShadow, 2001);

  const Image frame = Frame();
  const int h = frame.height;
  // Screen points count y from the bottom and image rows from the top, so a lower place on screen
  // has a larger row number.
  auto row = [&](Vec3 world) { return h - 1 - int(camera->WorldToScreenPoint(world, kSize, kSize).y); };
  const int groundBottom = row({0, -3, 0});
  const int shadowBottom = row({0, -3, 2});
  const int groundTop = row({0, 3, 0});
  // A depth of 2 seen at 30 degrees shifts the shadow by 2 * sin(30) = 1 unit, about 10 pixels. A
  // thinner band would leave no room for the samples taken 3 pixels from its edges.
  ASSERT_GT(shadowBottom - groundBottom, 6) << "the band should be several pixels tall";
  const int x = kSize / 2;
  EXPECT_TRUE(Near(frame.GetPixel(x, h / 2), kGround)) << "the shadow stays hidden behind the ground";
  EXPECT_TRUE(Near(frame.GetPixel(x, groundBottom - 3), kGround));
  EXPECT_TRUE(Near(frame.GetPixel(x, (groundBottom + shadowBottom) / 2), kShadow)) << "the band below the ground";
  EXPECT_TRUE(Near(frame.GetPixel(x, shadowBottom + 3), kBackground));
  // The shadow's top edge is shifted down as well, so it ends behind the ground.
  EXPECT_TRUE(Near(frame.GetPixel(x, groundTop - 3), kBackground)) << "nothing of the shadow shows above";
  EXPECT_TRUE(Near(frame.GetPixel(x, groundTop + 3), kGround));
}

TEST_F(RenderPixelTest, ColourOverridesDecideTheDrawnColour) {
  const Color material{0.8f, 0.8f, 0.8f, 1};
  const Color lit{0.1f, 0.7f, 0.2f, 1};
  const Color unlit{0.6f, 0.1f, 0.5f, 1};
  struct Case {
    const char* name;
    bool setColor, setConstant, clearAfter;
    Vec3 normal;  // (0, 0, -1) faces the light; sideways normals get none of it
    Color want;
  };
  // A face that gets no light shows its colour times this value: lit becomes (0.06, 0.42, 0.12).
  // The _ColorConstant case expects its colour undimmed.
  const float ambient = 0.6f;
  const Case cases[] = {
      {"no override", false, false, false, {0, 0, -1}, material},
      {"_Color on a lit face", true, false, false, {0, 0, -1}, lit},
      {"_ColorConstant leaves a lit face alone", false, true, false, {0, 0, -1}, material},
      {"_ColorConstant on a face turned away", true, true, false, {1, 0, 0}, unlit},
      {"turned away without _ColorConstant: dimmed _Color", true, false, false, {1, 0, 0},
       {lit.r * ambient, lit.g * ambient, lit.b * ambient, 1}},
      {"an empty block clears the overrides", true, true, true, {0, 0, -1}, material},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewScene();
    // NewScene has just replaced the render system that render points to, so a value set before it
    // would be lost.
    render->ambient = ambient;
    Camera* camera = MakeCamera(kBackground);
    MeshRenderer* r = MakeRect("thing", {-2, -2}, {2, 2}, 0, material, 2000);
    // These replace the normals that MakeRect turned towards the camera and so decide whether the
    // face is lit.
    r->mesh->SetNormals(std::vector<Vec3>(4, c.normal));
    PropertyBlock block;
    // The block is filled from the renderer first, so that setting it back changes just the
    // colours named here.
    r->GetPropertyBlock(block);
    if (c.setColor) block.SetColor("_Color", lit);
    if (c.setConstant) block.SetColor("_ColorConstant", unlit);
    r->SetPropertyBlock(block);
    if (c.clearAfter) r->SetPropertyBlock(PropertyBlock());
    EXPECT_TRUE(Near(At(Frame(), *camera, {0, 0, 0}), c.want));
  }
}

TEST_F(RenderPixelTest, DrawOrderDecidesWhichCoplanarMeshShows) {
  struct Case {
    const char* name;
    int firstOrder, secondOrder;  // the red one is made first
    bool tilted;
    Color want;
  };
  // Red is made first in each case, so the cases it wins show that draw order outranks the order
  // of creation. With equal orders the material made later is drawn on top.
  const Case cases[] = {
      {"higher order made first still wins", 3002, 2000, false, kRed},
      {"higher order made second", 2000, 3002, false, kBlue},
      {"equal orders: the later material wins", 2000, 2000, false, kBlue},
      {"tilted camera, one step apart, no fighting", 2001, 2000, true, kRed},
      {"tilted camera, the other way round", 2000, 2001, true, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewScene();
    Camera* camera = MakeCamera(kBackground);
    if (c.tilted) {
      camera->transform().localPosition = {0, 0, 0};
      camera->transform().Rotate({-40, 0, 0});
      // Seen at an angle, the shared plane has a depth that changes from pixel to pixel, which is
      // where two coplanar meshes could start to fight.
      camera->transform().localPosition = -camera->transform().forward() * 10.0f;
    }
    MakeRect("red", {-3, -3}, {1, 1}, 0, kRed, c.firstOrder);
    MakeRect("blue", {-1, -1}, {3, 3}, 0, kBlue, c.secondOrder);
    const Image frame = Frame();
    // Every pixel well inside the overlap [-1, 1]^2, where fighting would show as speckles.
    int wrong = 0, seen = 0;
    // Steps of 0.1 are one pixel wide when seen straight on, and stopping at 0.8 keeps the samples
    // clear of the overlap's edges.
    for (float y = -0.8f; y <= 0.8f; y += 0.1f)
      for (float x = -0.8f; x <= 0.8f; x += 0.1f) {
        ++seen;
        if (!Near(At(frame, *camera, {x, y, 0}), c.want)) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << "of " << seen << " pixels of the overlap";
    // Both corners lie outside the overlap, so each mesh is known to be drawn and not merely
    // hidden.
    EXPECT_TRUE(Near(At(frame, *camera, {-2.5f, -2.5f, 0}), kRed));
    EXPECT_TRUE(Near(At(frame, *camera, {2.5f, 2.5f, 0}), kBlue));
  }
}

TEST_F(RenderPixelTest, MeshIsUploadedOnlyWhenItChanges) {
  MakeCamera(kBackground);
  MeshRenderer* ground = MakeRect("ground", {-3, -3}, {3, 3}, 0, kGround, 2000);
  Frame();
  // The statistics cover one frame: the first copies the mesh's four vertices to the GPU, and
  // later frames reuse them.
  EXPECT_EQ(render->stats().meshUploads, 1);
  EXPECT_EQ(render->stats().verticesUploaded, 4u);
  EXPECT_EQ(render->stats().drawCalls, 1);
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_EQ(render->stats().meshUploads, 0) << "frame " << i + 2;
    EXPECT_EQ(render->stats().verticesUploaded, 0u);
    EXPECT_EQ(render->stats().drawCalls, 1);
  }
  // A second renderer of the same mesh draws from the same copy.
  MeshRenderer* twin = scene->CreateObject("twin")->AddComponent<MeshRenderer>(ground->mesh);
  twin->transform().localPosition = {0, 0, 1};
  Frame();
  EXPECT_EQ(render->stats().meshUploads, 0);
  EXPECT_EQ(render->stats().drawCalls, 2);
  // Changed: uploaded once more, then quiet again.
  ground->mesh->SetVertices({{-4, -4, 0}, {4, -4, 0}, {4, 4, 0}, {-4, 4, 0}});
  Image changed = Frame();
  EXPECT_EQ(render->stats().meshUploads, 1);
  Frame();
  EXPECT_EQ(render->stats().meshUploads, 0);
  // Pixel 12 is near x = -3.8, outside the old edge at -3 (pixel 20) but inside the new one at -4
  // (pixel 10).
  EXPECT_TRUE(Near(changed.GetPixel(12, 50), kGround)) << "the new vertices were drawn";
}

TEST_F(RenderPixelTest, CapturePngWritesTheFrame) {
  Camera* camera = MakeCamera(kBackground);
  MakeRect("ground", {-3, -3}, {3, 3}, 0, kGround, 2000);
  const std::string path = ::testing::TempDir() + "vantrel_capture_test.png";
  // A file left by an earlier run could otherwise be read back as if this capture had written it.
  std::remove(path.c_str());
  // The size differs from the fixture's target on purpose. With 40 pixels for 10 units the ground
  // is 24 pixels wide around (30, 20), and (1, 1) is background.
  ASSERT_TRUE(render->CapturePng(path, 60, 40));
  Image png;
  ASSERT_TRUE(Image::LoadFile(path, png));
  EXPECT_EQ(png.width, 60);
  EXPECT_EQ(png.height, 40);
  EXPECT_TRUE(Near(At(png, *camera, {0, 0, 0}), kGround));
  EXPECT_TRUE(Near(png.GetPixel(1, 1), kBackground));
  EXPECT_EQ(png.GetPixel(30, 20).a, 1.0f) << "captures are opaque";
  std::remove(path.c_str());
}

TEST_F(RenderPixelTest, TerritoryOverGroundThroughATiltedCameraShowsNoSpeckles) {
  // A territory is a circle of 126 vertices, ear-clipped into long thin triangles, on the very
  // plane of the ground it is drawn over: only its draw order may decide, pixel by pixel.
  Camera* camera = MakeCamera(kBackground);
  camera->transform().localPosition = {0, 0, 0};
  camera->transform().Rotate({-35, 0, 0});
  camera->transform().localPosition = -camera->transform().forward() * 30.0f;
  camera->orthographicSize = 3.1f;
  // The ground reaches past the view on all sides, so a pixel lost by the territory would show
  // green.
  MakeRect("ground", {-5, -5}, {5, 5}, 0, kGround, 2000);
  auto mesh = std::make_shared<Mesh>();
  std::vector<Vec3> vertices;
  std::vector<uint32_t> triangles;
  const int n = 126;
  for (int k = 0; k < n; ++k) {
    // Each vertex is 0.008 of a turn further on, so 125 steps close the circle. The last vertex,
    // at 1.008 turns, falls on the first at 0.008, and the triangle joining them has almost no
    // area.
    const float a = float(k + 1) * 0.008f * 6.2831853f;
    vertices.push_back({0.3f + 2.9f * std::cos(a), -0.2f + 2.9f * std::sin(a), 0});
  }
  // Zig-zag strip triangulation: the thin slivers ear clipping also makes.
  int lo = 0, hi = n - 1;
  bool fromLow = true;
  // Each pass cuts off one triangle and moves one end inwards: (0, 125, 1), (1, 125, 124), (1,
  // 124, 2) and so on. It stops when two neighbouring vertices are left, after 124 triangles for
  // 126 vertices.
  while (hi - lo >= 2) {
    if (fromLow) {
      triangles.insert(triangles.end(), {uint32_t(lo), uint32_t(hi), uint32_t(lo + 1)});
      ++lo;
    } else {
      // This order keeps the same clockwise winding as the other branch, so the whole strip faces
      // the camera.
      triangles.insert(triangles.end(), {uint32_t(lo), uint32_t(hi), uint32_t(hi - 1)});
      --hi;
    }
    fromLow = !fromLow;
  }
  mesh->SetVertices(vertices);
  mesh->SetTriangles(triangles);
  mesh->SetNormals(std::vector<Vec3>(vertices.size(), Vec3(0, 0, -1)));
  MakeMesh("zone", mesh, kRed, 3002);

  const Image frame = Frame();
  int wrong = 0, seen = 0;
  for (int k = 0; k < 40; ++k)
    for (float r = 0; r < 2.6f; r += 0.05f) {
      const float a = float(k) * 6.2831853f / 40;
      ++seen;
      if (!Near(At(frame, *camera, {0.3f + r * std::cos(a), -0.2f + r * std::sin(a), 0}), kRed)) ++wrong;
    }
  EXPECT_EQ(wrong, 0) << "of " << seen << " pixels inside the territory";
}
