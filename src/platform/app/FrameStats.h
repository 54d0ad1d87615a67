// FrameStats: what a run measured of its frames, in milliseconds of wall time per game step.
#pragma once

#include <cstddef>
#include <vector>

class FrameStats {
public:
  void Reserve(size_t frames) { _ms.reserve(frames); }
  void Add(double milliseconds) { _ms.push_back(milliseconds); }

  size_t frames() const { return _ms.size(); }
  FrameStats From(size_t firstFrame) const;  // the frames from that one on (0-based)
  double MeanMs() const;
  double PercentileMs(double p) const;  // p in 0..100, nearest rank
  double MaxMs() const;
  double TotalMs() const;

private:
  std::vector<double> _ms;
};

double PeakResidentMegabytes();  // of this process so far; 0 where the system does not tell
