/*
 * Derives view and projection matrices from the transform and orthographic size, and maps points
 * between world and target pixels. Both mappings use ViewportPixels and the same view matrix, so
 * each undoes the other up to rounding. The camera registers with the scene's RenderSystem when
 * enabled and unregisters when disabled or destroyed, if _system is set.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
uint32_t g_nextSerial = 1;
}

Camera::Camera() : _serial(g_nextSerial++) {}

Camera::~Camera() {
  if (_system) _system->Unregister(*this);
}

void Camera::OnEnable() { scene().System<RenderSystem>().Register(*this); }

void Camera::OnDisable() {
  if (_system) _system->Unregister(*this);
}

Camera* Camera::main() {
  Scene* scene = Scene::Current();
  RenderSystem* system = scene ? scene->FindSystem<RenderSystem>() : nullptr;
  return system ? system->mainCamera() : nullptr;
}

glm::mat4 Camera::ViewMatrix() const {
  // Our camera looks along +z with +y up; GL's eye looks along -z: mirror z after the inverse
  // of the camera's placement (scale is not part of a view).
  const Transform& t = transform();
  const glm::mat4 placement = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  // A point 10 units ahead ends up at eye z = -10.
  return glm::scale(glm::mat4(1), Vec3(1, 1, -1)) * glm::inverse(placement);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  // Size 5 at aspect 2 shows 20 by 10 units.
  const float h = orthographicSize, w = orthographicSize * aspect;
  return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
}

void Camera::ViewportPixels(int tw, int th, int& x, int& y, int& w, int& h) const {
  x = int(std::lround(std::clamp(viewportX, 0.0f, 1.0f) * float(tw)));
  y = int(std::lround(std::clamp(viewportY, 0.0f, 1.0f) * float(th)));
  // At least one pixel, because callers divide by both w and h.
  w = std::max(1, int(std::lround(std::clamp(viewportWidth, 0.0f, 1.0f) * float(tw))));
  h = std::max(1, int(std::lround(std::clamp(viewportHeight, 0.0f, 1.0f) * float(th))));
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, int tw, int th) const {
  int x, y, w, h;
  ViewportPixels(tw, th, x, y, w, h);
  const glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1);
  const glm::vec4 clip = ProjectionMatrix(float(w) / float(h)) * eye;
  // No division by clip.w is needed: an orthographic projection leaves it at 1.
  return {float(x) + (clip.x * 0.5f + 0.5f) * float(w), float(y) + (clip.y * 0.5f + 0.5f) * float(h), -eye.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen, int tw, int th) const {
  int x, y, w, h;
  ViewportPixels(tw, th, x, y, w, h);
  const float aspect = float(w) / float(h);
  // In a 200 by 100 viewport at x = 0 with size 5, pixel 150 gives 0.5 * 5 * 2 = 5 units right of
  // centre.
  const float ex = ((screen.x - float(x)) / float(w) * 2 - 1) * orthographicSize * aspect;
  const float ey = ((screen.y - float(y)) / float(h) * 2 - 1) * orthographicSize;
  const glm::vec4 world = glm::inverse(ViewMatrix()) * glm::vec4(ex, ey, -screen.z, 1);
  return Vec3(world);
}
