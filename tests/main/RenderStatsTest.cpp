// The render figures of a headless run: mesh uploads count against frames in which no
// territory changed, and only those.
#include "main/HeadlessMatch.h"
#include "main/RenderStatsRecorder.h"
#include "match/MatchFixture.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderSystem.h"

using RenderStatsTest = MatchFixture;

TEST_F(RenderStatsTest, UploadsCountOnlyInFramesWithoutATerritoryChange) {
  RenderStatsRecorder figures;
  RenderStats frame;
  frame.meshUploads = 3;
  Zone* zone = AddStillBot({20, 0});
  figures.AfterFrame(frame);  // the first frame uploads the scene: counted apart

  frame.meshUploads = 1;
  figures.AfterFrame(frame);  // nothing changed: this upload is a fault
  GrowTo(zone, 4);
  figures.AfterFrame(frame);  // the territory's new mesh: an upload is due
  figures.AfterFrame(frame);  // unchanged again
  AddStillBot({-20, 0});
  figures.AfterFrame(frame);  // a new territory
  zone->Die();
  figures.AfterFrame(frame);  // one gone (its mesh stays until it is destroyed, but it left the registry)
  frame.meshUploads = 0;
  figures.AfterFrame(frame);

  EXPECT_EQ(figures.frames(), 7u);
  EXPECT_EQ(figures.idleFrames(), 3u);
  EXPECT_EQ(figures.meshUploadsInIdleFrames(), 2);
  EXPECT_EQ(figures.Summary()["mesh_uploads_first_frame"], 3);
}

namespace {
// Counts the frames built with it in view.
class CountingRenderer : public Renderer {
public:
  mutable int frames = 0;
  void AppendGeometry(const RenderView&, const DrawItem&, GeometrySink&) const override { ++frames; }

protected:
  const Material& defaultMaterial() const override {
    static const Material m(ShaderKind::VertexColor);
    return m;
  }
};
}  // namespace

TEST_F(RenderStatsTest, AHeadlessRunWithoutPicturesOrFiguresDrawsNothing) {
  // Such runs go on machines without GL, and as fast as the match allows.
  auto* counter = scene->CreateObject("counter")->AddComponent<CountingRenderer>();
  Step(1);
  ASSERT_EQ(counter->frames, 1) << "the fixture's frames are drawn";
  LaunchOptions options;
  options.headless = true;
  options.seconds = 0.5;
  options.autopilot = true;
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunHeadlessMatch(*scene, options), 0);
  testing::internal::GetCapturedStdout();
  RenderSystem& render = scene->System<RenderSystem>();
  EXPECT_STREQ(render.backend().name(), "null");
  EXPECT_EQ(counter->frames, 1) << "no frame was built";
  EXPECT_GT(Time::frameCount, 30) << "the match ran";
}
