// RenderStatsRecorder: what drawing cost over a headless run that draws every frame: draw
// calls, vertices uploaded (meshes re-made plus dynamic geometry streamed) and the CPU time of
// building each frame's draw list, mean and worst; and how many meshes were uploaded in frames
// where no territory changed (the goal is none: an unchanged territory must cost no upload).
//
// A territory changed in a frame when a territory mesh appeared, went, or got a new version
// since the previous frame. The first drawn frame uploads the scene's meshes for the first
// time and is counted apart.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/Json.h"

struct RenderStats;

class RenderStatsRecorder {
public:
  void AfterFrame(const RenderStats& stats);  // call after every drawn frame
  Json Summary() const;                       // the figures, named as the headless summary prints them

  size_t frames() const { return _frames; }
  size_t idleFrames() const { return _idleFrames; }
  int meshUploadsInIdleFrames() const { return _idleUploads; }

private:
  static uint64_t TerritorySignature();

  size_t _frames = 0, _idleFrames = 0;
  uint64_t _signature = 0;
  int _firstFrameUploads = 0, _idleUploads = 0;
  long long _drawCalls = 0;
  int _drawCallsMax = 0;
  double _vertices = 0;
  size_t _verticesMax = 0;
  double _buildMs = 0, _buildMsMax = 0;
};
