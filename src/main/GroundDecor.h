// GroundDecor: small marks painted on the arena ground (tufts of grass and flowers, snow
// sparkles, sand ripples and pebbles) so the ground reads as moving under the camera. One
// static mesh for the whole arena: one draw call, uploaded again only when the arena or the
// environment changes.
//
// Places come from a fixed hash of a jittered grid, never from the game's random generator,
// so a seeded match is the same with or without them.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/Component.h"

class Mesh;
class MeshRenderer;
class Scene;
class GameObject;

class GroundDecor : public Component {
public:
  static constexpr int kDrawOrder = 2002;  // over the ground and its shadow, under territories
  float cellSize = 3.4f;                   // arena units: one mark per cell at most
  float edgeMargin = 1.5f;                 // arena units kept clear inside the arena's edge

  void Awake() override;
  void LateUpdate() override;  // rebuilds when the arena's outline or the environment changed
  size_t markCount() const { return _marks; }

private:
  void Rebuild();

  MeshRenderer* _renderer = nullptr;
  std::shared_ptr<Mesh> _mesh;
  size_t _outlineSize = 0;
  float _radius = -1;
  std::string _look;
  size_t _marks = 0;
};

GameObject* MakeGroundDecor(Scene& scene);
