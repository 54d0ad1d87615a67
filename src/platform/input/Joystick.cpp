/*
 * Turns one held press into an axis vector. The press fixes the base and moves store the raw drag;
 * clamping happens only when the knob is read, so the axes and the drawn knob always agree. Events
 * arrive through Input, once OnEnable has registered the joystick there.
 */
#include "platform/input/Joystick.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"

float Joystick::radiusPixels() const {
  const Vec2 screen = Input::screenSize();
  // A 540 by 960 screen with radius 0.12 gives 64.8 pixels. The floor of 1 keeps direction() from
  // dividing by zero.
  return std::max(1.0f, radius * std::min(screen.x, screen.y));
}

Vec2 Joystick::knobPosition() const {
  const float r = radiusPixels();
  const float len = glm::length(_drag);
  // With r = 50, a drag of (60, 80) is 100 long and is halved to (30, 40).
  return _base + (len > r ? _drag * (r / len) : _drag);
}

Vec2 Joystick::direction() const {
  if (_forced) return _forcedDirection;
  if (!isPressed()) return {0, 0};
  const Vec2 axes = (knobPosition() - _base) / radiusPixels();
  return glm::length(axes) < deadZone ? Vec2(0, 0) : axes;
}

void Joystick::ForceDirection(Vec2 d) {
  _forced = d != Vec2(0, 0);
  _forcedDirection = _forced ? d : Vec2(0, 0);
}

bool Joystick::OnPointerDown(const PointerEvent& e) {
  if (isPressed() || !isActiveAndEnabled()) return false;
  _pointer = e.id;
  _base = e.position;
  _drag = {0, 0};
  return true;
}

void Joystick::OnPointer(const PointerEvent& e) {
  if (e.id != _pointer) return;
  if (e.phase == PointerPhase::Move) {
    _drag = e.position - _base;
  } else {
    Release();
  }
}

void Joystick::Release() {
  _pointer = kNoPointer;
  _drag = {0, 0};
}

void Joystick::Awake() { scene().System<InputSystem>(); }

void Joystick::OnEnable() { Input::SetJoystick(this); }

void Joystick::OnDisable() {
  Release();
  // A joystick enabled later may have taken over and must stay registered.
  if (Input::joystick() == this) Input::SetJoystick(nullptr);
}

void Joystick::LateUpdate() {
  if (!drawn || !isPressed()) return;
  RenderSystem* render = scene().FindSystem<RenderSystem>();
  if (!render) return;
  const float r = radiusPixels();
  render->DrawScreenCircle(_base, r, baseColor);
  render->DrawScreenCircle(knobPosition(), r * knobSize, knobColor);
}
