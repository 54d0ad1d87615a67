/*
 * Keeps frame times in the order they were added and works out the figures on request, each giving
 * 0 when there are no frames.
 */
#include "platform/app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sys/resource.h>

FrameStats FrameStats::From(size_t firstFrame) const {
  FrameStats later;
  // A start at or past the end gives empty stats.
  if (firstFrame < _ms.size()) later._ms.assign(_ms.begin() + std::ptrdiff_t(firstFrame), _ms.end());
  return later;
}

double FrameStats::MeanMs() const { return _ms.empty() ? 0 : TotalMs() / double(_ms.size()); }

double FrameStats::TotalMs() const { return std::accumulate(_ms.begin(), _ms.end(), 0.0); }

double FrameStats::MaxMs() const { return _ms.empty() ? 0 : *std::max_element(_ms.begin(), _ms.end()); }

double FrameStats::PercentileMs(double p) const {
  if (_ms.empty()) return 0;
  std::vector<double> sorted = _ms;
  std::sort(sorted.begin(), sorted.end());
  // For 10 frames, p = 95 gives rank 10, the slowest; p = 0 gives rank 0, raised to 1, the
  // fastest.
  const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * double(sorted.size()));
  return sorted[size_t(std::max(1.0, rank)) - 1];
}

double PeakResidentMegabytes() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return double(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}
