/*
 * Adds up the drawing cost of each frame and singles out idle frames, those whose territory
 * signature equals the one before. AfterFrame depends on being called in frame order, since it
 * compares with the signature left by the previous call; Summary turns the totals into means.
 */
#include "main/RenderStatsRecorder.h"

#include <algorithm>

#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderStats.h"

uint64_t RenderStatsRecorder::TerritorySignature() {
  // Order-independent mix of (mesh id, version) of every registered territory.
  uint64_t sum = 0;
  ZoneManager* registry = ZoneManager::instance;
  if (!registry) return sum;
  for (const Zone* zone : registry->Zones()) {
    const MeshRenderer* r = zone->Renderer();
    const Mesh* mesh = r ? r->mesh.get() : nullptr;
    if (!mesh) continue;
    // Each pair is scrambled before it is added. In a plain sum, versions 2 and 3 on two meshes
    // would look the same as 3 and 2.
    uint64_t z = mesh->id() * 0x9E3779B97F4A7C15ull ^ (uint64_t(mesh->version()) << 32 | mesh->version());
    z = (z ^ (z >> 31)) * 0xBF58476D1CE4E5B9ull;
    sum += z ^ (z >> 29);
  }
  // Counting the zones lets one without a mesh change the signature too when it comes or goes.
  return sum + registry->Zones().size();
}

void RenderStatsRecorder::AfterFrame(const RenderStats& stats) {
  const uint64_t signature = TerritorySignature();
  // The first frame has no earlier signature to compare with. Uploads of later frames that did
  // change a territory enter neither upload count.
  if (_frames == 0) {
    _firstFrameUploads = stats.meshUploads;
  } else if (signature == _signature) {
    ++_idleFrames;
    _idleUploads += stats.meshUploads;
  }
  _signature = signature;
  ++_frames;
  _drawCalls += stats.drawCalls;
  _drawCallsMax = std::max(_drawCallsMax, stats.drawCalls);
  _vertices += double(stats.verticesUploaded);
  _verticesMax = std::max(_verticesMax, stats.verticesUploaded);
  _buildMs += stats.buildMilliseconds;
  _buildMsMax = std::max(_buildMsMax, stats.buildMilliseconds);
}

Json RenderStatsRecorder::Summary() const {
  // With no frames the divisor is 1, so the means come out as 0.
  const double n = _frames > 0 ? double(_frames) : 1;
  return {{"rendered_frames", _frames},
          {"draw_calls_mean", double(_drawCalls) / n},
          {"draw_calls_max", _drawCallsMax},
          {"vertices_uploaded_mean", _vertices / n},
          {"vertices_uploaded_max", _verticesMax},
          {"mesh_uploads_first_frame", _firstFrameUploads},
          {"idle_frames", _idleFrames},
          {"mesh_uploads_idle_frames", _idleUploads},
          {"frame_build_ms_mean", _buildMs / n},
          {"frame_build_ms_max", _buildMsMax}};
}
