// The benchmark program's entry point: Google Benchmark with its own flags, plus a closing
// table that sets every "<Topic>/Vantrel" beside each "<Topic>/<Peer>" of the same run and
// prints both times and their ratio (ours / the peer's; below 1 means we are faster).
//
// Build and run everything, from the repository root (scripts/install-deps.sh --bench first):
//   cmake --preset bench && cmake --build --preset bench && build/bench/bench/vantrel_bench
// Google Benchmark's flags work as usual, e.g. --benchmark_filter=PhysicsStep
// --benchmark_repetitions=5 --benchmark_report_aggregates_only=true (the ratio then uses the mean).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

class RatioReporter : public benchmark::BenchmarkReporter {
public:
  explicit RatioReporter(benchmark::BenchmarkReporter* display) : _display(display) {}

  bool ReportContext(const Context& context) override { return _display->ReportContext(context); }

  void ReportRuns(const std::vector<Run>& runs) override {
    _display->ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred || r.iterations == 0) continue;
      // Per iteration, in seconds; with repetitions the mean stands for the benchmark.
      const bool mean = r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean";
      if (r.run_type == Run::RT_Iteration || mean) {
        const std::string name = r.run_name.str();
        if (mean || !_hasMean[name]) _seconds[name] = r.real_accumulated_time / double(r.iterations);
        if (mean) _hasMean[name] = true;
      }
    }
  }

  void Finalize() override {
    _display->Finalize();
    bool header = false;
    for (const auto& [name, ours] : _seconds) {
      const size_t slash = name.rfind("/Vantrel");
      if (slash == std::string::npos || slash + 8 != name.size()) continue;
      const std::string topic = name.substr(0, slash);
      for (const auto& [peerName, theirs] : _seconds) {
        if (peerName == name || peerName.rfind(topic + "/", 0) != 0) continue;
        const std::string peer = peerName.substr(topic.size() + 1);
        if (peer.find('/') != std::string::npos) continue;
        if (!header) {
          std::printf("\n%-28s %14s %14s %10s\n", "ours beside the peer", "Vantrel (us)", "peer (us)", "ratio");
          header = true;
        }
        std::printf("%-28s %14.2f %14.2f %10.4f  (%s)\n", topic.c_str(), ours * 1e6, theirs * 1e6, ours / theirs,
                    peer.c_str());
      }
    }
    std::fflush(stdout);
  }

private:
  benchmark::BenchmarkReporter* _display;
  std::map<std::string, double> _seconds;
  std::map<std::string, bool> _hasMean;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
