// RenderSystem: draws the scene at the end of each frame (SystemPhase::Render). It walks the
// live renderers for each live camera (in camera depth order), builds a DrawList sorted by
// draw order then material, batches dynamic geometry, and hands the list to a backend: the
// GLES 2 backend in a window or off-screen context, the null backend (the default) headless.
//
// - Renderers and cameras register themselves while live; the scene makes this system on the
//   first one.
// - The target is the window's drawable area (SetTargetSize); RenderToImage draws the same
//   frame into an off-screen target of any size and reads it back (screenshots, tests).
// - The screen overlay (DrawScreenCircle) is drawn over every camera, in target pixels from
//   the lower left corner; what is queued during a frame is drawn by that frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderStats.h"
#include "platform/scene/SceneSystem.h"

class Camera;
class Renderer;

class RenderSystem : public SceneSystem {
public:
  static constexpr SystemPhase kPhase = SystemPhase::Render;
  static constexpr int kDefaultWidth = 540, kDefaultHeight = 960;  // pixels, until a target is set
  explicit RenderSystem(Scene& scene);
  ~RenderSystem() override;

  void SetBackend(std::unique_ptr<RenderBackend> backend);  // none restores the null backend
  RenderBackend& backend() { return *_backend; }
  void SetTargetSize(int width, int height);  // pixels
  int targetWidth() const { return _width; }
  int targetHeight() const { return _height; }
  // The screen as the game's rules read it (pixels): the target's size, unless a replay gives
  // the size its match was played at (SetPlayedScreen; 0, 0 gives the target's back).
  void SetPlayedScreen(int width, int height) { _playedWidth = width, _playedHeight = height; }
  int screenWidth() const { return _playedWidth > 0 && _playedHeight > 0 ? _playedWidth : _width; }
  int screenHeight() const { return _playedWidth > 0 && _playedHeight > 0 ? _playedHeight : _height; }
  bool drawEachFrame = true;  // false: Step draws nothing (captures still work)

  Vec3 lightDirection{0, 0, 1};  // where the light travels, world: from the camera side onto the plane
  float ambient = 0.6f;          // brightness of faces turned from the light, 0..1

  void Step(float deltaTime) override;
  void Render();  // one frame into the current target
  // The frame into an off-screen target (0: the target size); false on the null backend or
  // when the backend cannot make the target. With `only`, that camera's view alone and no
  // overlay (the end screen photographs the player's territory that way).
  bool RenderToImage(Image& out, int width = 0, int height = 0, Camera* only = nullptr);
  bool CapturePng(const std::string& path, int width = 0, int height = 0, Camera* only = nullptr);

  void DrawScreenCircle(Vec2 centre, float radius, Color color);  // pixels; this frame only

  const RenderStats& stats() const { return _stats; }  // of the last frame drawn
  const DrawList& drawList() const { return _list; }  // of the last frame drawn
  Camera* mainCamera() const;
  const std::vector<Camera*>& cameras() const { return _cameras; }
  size_t rendererCount() const { return _renderers.size(); }

  void Register(Renderer& renderer);
  void Unregister(Renderer& renderer);
  void Register(Camera& camera);
  void Unregister(Camera& camera);

private:
  struct SortEntry {  // plain: sorted once per view
    int drawOrder;
    uint32_t materialId;
    uint64_t textureId;
    uint32_t serial;
    Renderer* renderer;
  };
  struct Circle {
    Vec2 centre;
    float radius;
    Color color;
  };

  void Build(int width, int height, Camera* only);
  void BuildCameraView(Camera& camera, int width, int height);
  void BuildOverlay(int width, int height);
  bool Draw(Image* capture);

  std::unique_ptr<RenderBackend> _backend;
  int _width = kDefaultWidth, _height = kDefaultHeight;
  int _playedWidth = 0, _playedHeight = 0;
  std::vector<Renderer*> _renderers;  // live ones, any order (each knows its slot)
  std::vector<Camera*> _cameras;      // live ones
  std::vector<Camera*> _cameraOrder;  // reused per frame
  std::vector<SortEntry> _sort;       // reused per view
  std::vector<Circle> _circlesQueued; // by this frame's components
  std::vector<Circle> _circlesFrame;  // drawn by this frame
  DrawList _list;
  RenderStats _stats;
};
