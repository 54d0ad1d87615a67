/*
 * Counts the work a draw list would cost, without drawing. Each Render first drops cache entries
 * whose source is gone, then walks the items, counting an upload when the cached version differs
 * and adding to the stats passed in.
 */
#include "platform/render/NullBackend.h"

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

bool NullBackend::Render(const DrawList& list, RenderStats& stats, Image* capture) {
  _meshes.Sweep([](MeshCopy&) {});
  _textures.Sweep([](None&) {});
  bool streamed = false;
  for (const DrawItem& item : list.items) {
    if (item.texture) {
      bool stale = false;
      auto& e = _textures.Get(item.texture->id(), item.texture->version(), item.texture->life(), stale);
      if (stale) {
        e.version = item.texture->version();
        ++stats.textureUploads;
      }
    }
    if (item.kind == DrawItemKind::Mesh) {
      const Mesh& mesh = *item.mesh;
      bool stale = false;
      auto& e = _meshes.Get(mesh.id(), mesh.version(), mesh.life(), stale);
      if (stale) {
        // Stored even for an invalid mesh, so IsValid runs once per version rather than every
        // frame.
        e.version = mesh.version();
        e.payload.valid = mesh.IsValid();
        if (e.payload.valid) {
          ++stats.meshUploads;
          stats.verticesUploaded += mesh.vertexCount();
        }
      }
      // An invalid mesh costs no draw call.
      if (!e.payload.valid) continue;
    } else if (!streamed) {
      stats.verticesUploaded += list.vertices.size();  // the whole dynamic buffer, once
      streamed = true;
    }
    ++stats.drawCalls;
  }
  return capture == nullptr;
}
