// Camera: an orthographic view placed and turned by its object's transform. It looks along
// its transform's forward (+z: from the camera side at negative z towards the plane and what
// lies behind it), with its up (+y) towards the top of the screen.
//
// Turned about x so that its forward leans towards +y (e.g. transform().Rotate({-30, 0, 0})),
// it sees the plane at a slant and what lies behind the plane (larger z) as a band below the
// plane's lower edge: the thick, layered look of the arena and its shadow copy.
//
// Screen points are target pixels from the lower left corner; z of a screen point is the
// distance along the viewing direction, arena units.
#pragma once

#include <cstdint>

#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"

class RenderSystem;

class Camera : public Component {
public:
  Camera();
  ~Camera() override;

  float orthographicSize = 5;       // half the view height, arena units
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  ClearMode clearFlags = ClearMode::SolidColor;
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: objects on layer n are drawn
  float depth = 0;                  // cameras draw in increasing depth
  float nearClipPlane = 0.3f;       // arena units in front of the camera
  float farClipPlane = 1000;
  float viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;  // part of the target, 0..1

  static Camera* main();  // the first live camera tagged "MainCamera" of the current scene

  glm::mat4 ViewMatrix() const;  // world to GL eye space (looking down -z)
  glm::mat4 ProjectionMatrix(float aspect) const;  // aspect: viewport width / height
  Vec3 WorldToScreenPoint(const Vec3& world, int targetWidth, int targetHeight) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen, int targetWidth, int targetHeight) const;
  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u) != 0; }
  uint32_t serial() const { return _serial; }

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class RenderSystem;
  void ViewportPixels(int targetWidth, int targetHeight, int& x, int& y, int& w, int& h) const;

  uint32_t _serial;
  RenderSystem* _system = nullptr;
};
