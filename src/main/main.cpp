// The composition root's entry point: parses the command line, opens storage, builds the
// scene and hands it to the driver the run asks for.
#include <cstdio>

#include "main/LaunchOptions.h"
#include "platform/app/HeadlessApp.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"

int main(int argc, char** argv) {
  LaunchOptions options;
  if (int code = ParseLaunchOptions(argc, argv, options); code >= 0) return code;
  if (!options.headless) {
    Log::Warning("main", "no window driver in this build yet: running headless");
    options.headless = true;
  }

  Random::InitState(options.seed);
  Scene scene;
  HeadlessApp app(scene);
  HeadlessRun run;
  run.seconds = options.seconds;
  const FrameStats& stats = app.Run(run);

  if (options.json) {
    Json summary = {{"seconds", options.seconds}, {"seed", options.seed}, {"frames", stats.frames()},
                    {"objects", scene.objectCount()}, {"frame_ms_mean", stats.MeanMs()},
                    {"frame_ms_p99", stats.PercentileMs(99)}, {"frame_ms_max", stats.MaxMs()},
                    {"peak_rss_mb", PeakResidentMegabytes()}};
    std::printf("%s\n", WriteJson(summary).c_str());
  } else {
    std::printf("vantrel headless: seed %llu, %.1f s, %zu frames, %zu objects\n",
                static_cast<unsigned long long>(options.seed), options.seconds, stats.frames(),
                scene.objectCount());
  }
  return 0;
}
