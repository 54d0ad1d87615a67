/*
 * Turns the registered renderers and cameras into one flat draw list and passes it to the backend.
 * Build empties the list and appends one view per camera, then the overlay; a view owns the run of
 * itemCount items from firstItem, so its items must all be in before the next view starts. Draw
 * then runs the backend over that list, with or without a capture image. The sort buffers are
 * members reused between builds, so builds must not overlap.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GeometrySink.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderView.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

RenderSystem::RenderSystem(Scene& scene) : SceneSystem(scene), _backend(std::make_unique<NullBackend>()) {}

RenderSystem::~RenderSystem() {
  // A renderer's destructor and OnDisable call through this pointer when it is set, so one that
  // outlives the system must find it null.
  for (Renderer* r : _renderers) r->_system = nullptr;
  for (Camera* c : _cameras) c->_system = nullptr;
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
  _backend = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

void RenderSystem::SetTargetSize(int width, int height) {
  // RenderToImage falls back to these for sizes of 0 or less, so with this floor Build receives
  // positive dimensions.
  _width = std::max(1, width);
  _height = std::max(1, height);
}

void RenderSystem::Register(Renderer& r) {
  if (r._system == this) return;
  r._system = this;
  r._slot = _renderers.size();
  _renderers.push_back(&r);
}

void RenderSystem::Unregister(Renderer& r) {
  if (r._system != this) return;
  // Removal in constant time: the last renderer moves into the freed slot and takes over its
  // index. Removing A from A, B, C leaves C, B. The list order changes, which is harmless because
  // each view is sorted down to the serial.
  Renderer* last = _renderers.back();
  _renderers[r._slot] = last;
  last->_slot = r._slot;
  _renderers.pop_back();
  r._system = nullptr;
}

void RenderSystem::Register(Camera& c) {
  if (c._system == this) return;
  c._system = this;
  _cameras.push_back(&c);
}

void RenderSystem::Unregister(Camera& c) {
  if (c._system != this) return;
  _cameras.erase(std::remove(_cameras.begin(), _cameras.end(), &c), _cameras.end());
  c._system = nullptr;
}

Camera* RenderSystem::mainCamera() const {
  // The lowest serial wins among several tagged cameras, so registration order does not affect the
  // choice; null when none has the tag.
  Camera* best = nullptr;
  for (Camera* c : _cameras)
    if (c->gameObject().CompareTag("MainCamera") && (!best || c->serial() < best->serial())) best = c;
  return best;
}

void RenderSystem::DrawScreenCircle(Vec2 centre, float radius, Color color) {
  if (radius > 0) _circlesQueued.push_back({centre, radius, color});
}

void RenderSystem::Step(float) {
  // Done even when drawEachFrame is false: the queue does not pile up, and a capture taken after
  // the step still shows this frame's circles.
  _circlesFrame.swap(_circlesQueued);
  _circlesQueued.clear();
  if (drawEachFrame) Render();
}

void RenderSystem::Render() {
  Build(_width, _height, nullptr);
  Draw(nullptr);
}

bool RenderSystem::RenderToImage(Image& out, int width, int height, Camera* only) {
  Build(width > 0 ? width : _width, height > 0 ? height : _height, only);
  return Draw(&out);
}

bool RenderSystem::CapturePng(const std::string& path, int width, int height, Camera* only) {
  Image image;
  if (!RenderToImage(image, width, height, only)) {
    Log::Warning("RENDER", std::string("No frame to capture with the ") + _backend->name() + " backend: " + path);
    return false;
  }
  return image.SavePng(path);
}

bool RenderSystem::Draw(Image* capture) {
  // Build has already filled these three; the other counters still hold the previous frame's
  // values and are zeroed before the backend runs.
  const double build = _stats.buildMilliseconds;
  const int views = _stats.views, visited = _stats.renderersVisited;
  _stats = {};
  _stats.buildMilliseconds = build;
  _stats.views = views;
  _stats.renderersVisited = visited;
  return _backend->Render(_list, _stats, capture);
}

void RenderSystem::Build(int width, int height, Camera* only) {
  const auto start = std::chrono::steady_clock::now();
  _list.Clear();
  _list.targetWidth = width;
  _list.targetHeight = height;
  _stats.renderersVisited = 0;

  if (only)
    _cameraOrder.assign(1, only);
  else
    _cameraOrder.assign(_cameras.begin(), _cameras.end());
  // std::sort may reorder equal elements, so the serial settles equal depths and keeps the drawing
  // order fixed.
  std::sort(_cameraOrder.begin(), _cameraOrder.end(), [](const Camera* a, const Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->serial() < b->serial();
  });
  for (Camera* camera : _cameraOrder) BuildCameraView(*camera, width, height);
  if (_cameraOrder.empty()) {
    // No camera: the frame is cleared, as a window with nothing to show should be.
    DrawView view;
    view.width = width;
    view.height = height;
    view.firstItem = _list.items.size();
    _list.views.push_back(view);
  }
  if (!only) BuildOverlay(width, height);
  _stats.views = int(_list.views.size());
  _stats.buildMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void RenderSystem::BuildCameraView(Camera& camera, int width, int height) {
  DrawView view;
  camera.ViewportPixels(width, height, view.x, view.y, view.width, view.height);
  view.clear = camera.clearFlags;
  view.background = camera.backgroundColor;
  view.firstItem = _list.items.size();
  const float lightLength = glm::length(lightDirection);
  // Points from a surface back to the light, hence the minus. A zero direction cannot be
  // normalised and gets what the default light would give.
  view.toLight = lightLength > 0 ? -lightDirection / lightLength : Vec3(0, 0, -1);

  const glm::mat4 viewMatrix = camera.ViewMatrix();
  const glm::mat4 viewProj = camera.ProjectionMatrix(float(view.width) / float(view.height)) * viewMatrix;
  const Transform& ct = camera.transform();
  RenderView rv;
  rv.position = ct.position();
  rv.right = ct.right();
  rv.up = ct.up();
  rv.forward = ct.forward();
  // The view is twice orthographicSize high: size 5 on 1000 pixels gives 0.01 units per pixel, and
  // 500 pixels of width give a half width of 2.5.
  rv.unitsPerPixel = 2 * camera.orthographicSize / float(view.height);
  rv.halfExtents = {camera.orthographicSize * float(view.width) / float(view.height), camera.orthographicSize};

  {  // Gather and sort what this camera sees
    _sort.clear();
    for (Renderer* r : _renderers) {
      ++_stats.renderersVisited;
      if (!r->visible || !camera.DrawsLayer(r->gameObject().layer)) continue;
      // A renderer that returns false from isDynamic must be a MeshRenderer: the static_cast here
      // and the one below check nothing.
      if (!r->isDynamic()) {
        const auto* mr = static_cast<const MeshRenderer*>(r);
        if (!mr->mesh || mr->mesh->triangles().empty()) continue;
      }
      const Texture* tex = r->drawTexture();
      _sort.push_back({r->drawOrder, r->sharedMaterial().id(), tex ? tex->id() : 0, r->serial(), r});
    }
    // Material and texture come before serial so that renderers of equal state become neighbours
    // and can share a batch; the serial makes the order repeatable.
    std::sort(_sort.begin(), _sort.end(), [](const SortEntry& a, const SortEntry& b) {
      if (a.drawOrder != b.drawOrder) return a.drawOrder < b.drawOrder;
      if (a.materialId != b.materialId) return a.materialId < b.materialId;
      if (a.textureId != b.textureId) return a.textureId < b.textureId;
      return a.serial < b.serial;
    });
  }

  {  // Items in sorted order; consecutive dynamic renderers of one state share a batch
    GeometrySink sink(_list);
    int rank = -1, lastOrder = 0;
    for (const SortEntry& e : _sort) {
      // Ranks number the distinct draw orders: 2000, 2000, 2001, 3002 give 0, 0, 1, 2. The test
      // for a negative rank starts the first one, since 0 is itself a possible draw order.
      if (rank < 0 || e.drawOrder != lastOrder) {
        ++rank;
        lastOrder = e.drawOrder;
      }
      const Renderer& r = *e.renderer;
      const Material& m = r.sharedMaterial();
      DrawItem state;
      state.shader = m.shader;
      state.blend = m.blend;
      state.drawOrder = e.drawOrder;
      state.depthRank = rank;
      state.materialId = e.materialId;
      state.texture = r.drawTexture();
      if (r.isDynamic()) {
        // Dynamic vertices are written in world space, so no model matrix enters and the matrix is
        // the same for the whole view.
        state.mvp = viewProj;
        r.AppendGeometry(rv, state, sink);
        continue;
      }
      // Ends the open dynamic batch before the mesh item is pushed, so that the list keeps the
      // sorted order.
      sink.Close();
      const auto& mr = static_cast<const MeshRenderer&>(r);
      const glm::mat4 model = mr.transform().LocalToWorld();
      state.kind = DrawItemKind::Mesh;
      state.mesh = mr.mesh.get();
      state.mvp = viewProj * model;
      // The inverse transpose keeps normals perpendicular to their faces under uneven scale.
      state.normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
      state.color = mr.ResolvedColor();
      state.colorConstant = mr.ResolvedColorConstant(ambient);
      _list.items.push_back(state);
    }
    sink.Close();
  }
  view.itemCount = _list.items.size() - view.firstItem;
  _list.views.push_back(view);
}

void RenderSystem::BuildOverlay(int width, int height) {
  if (_circlesFrame.empty()) return;
  DrawView view;
  view.width = width;
  view.height = height;
  view.clear = ClearMode::Nothing;
  view.depthTest = false;
  view.firstItem = _list.items.size();
  DrawItem state;
  state.shader = ShaderKind::VertexColor;
  state.blend = BlendMode::Alpha;
  state.mvp = glm::ortho(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f);
  GeometrySink sink(_list);
  sink.Begin(state);
  for (const Circle& c : _circlesFrame) {
    // Enough segments that the rim looks round at its size: about one per 4 pixels.
    const int segments = std::clamp(int(c.radius * 6.2831853f / 4), 16, 128);
    // One vertex for the centre and one per segment: radius 50 gives 78 segments, 79 vertices. A
    // circle that gets no room is skipped and the next one still tried.
    if (!sink.Reserve(size_t(segments) + 1)) continue;
    const uint32_t rgba = PackColor(c.color);
    const uint16_t centre = sink.Vertex(Vec3(c.centre, 0), rgba);
    uint16_t first = 0, prev = 0;
    for (int i = 0; i < segments; ++i) {
      const float a = 6.2831853f * float(i) / float(segments);
      const uint16_t v = sink.Vertex(Vec3(c.centre + c.radius * Vec2(std::cos(a), std::sin(a)), 0), rgba);
      if (i == 0)
        first = v;
      else
        sink.Triangle(centre, prev, v);
      prev = v;
    }
    // Joins the last rim vertex to the first; the loop made one triangle fewer than there are
    // segments.
    sink.Triangle(centre, prev, first);
  }
  sink.Close();
  view.itemCount = _list.items.size() - view.firstItem;
  _list.views.push_back(view);
}
