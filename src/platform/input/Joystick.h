// Joystick: the floating virtual joystick. A press that the UI does not take makes it appear
// where the press starts; the knob follows the drag up to `radius` from there, and the axes
// are the knob's offset over the radius (-1..1 each, the vector at most 1 long). Releasing
// hides it and the axes read 0. While shown it is drawn over the scene as two circles.
//
// ForceDirection(x, y) makes the axes read (x, y) as given until changed, whatever the
// player does; ForceDirection(0, 0) gives control back (the tutorial steers this way).
//
// One joystick is active at a time: the last one enabled takes the presses (Input).
#pragma once

#include "platform/input/PointerEvent.h"
#include "platform/scene/Component.h"

class Joystick : public Component {
public:
  float radius = 0.12f;     // knob travel, fraction of the screen's shorter side
  float deadZone = 0.0f;    // fraction of the radius under which the axes read 0
  bool drawn = true;
  Color baseColor{1, 1, 1, 0.25f};
  Color knobColor{1, 1, 1, 0.6f};
  float knobSize = 0.45f;   // knob radius relative to radius

  Vec2 direction() const;   // the axes: forced, or from the drag
  void ForceDirection(Vec2 direction);  // (0, 0) releases
  bool isForced() const { return _forced; }
  bool isPressed() const { return _pointer != kNoPointer; }
  Vec2 basePosition() const { return _base; }  // pixels from lower left, while pressed
  Vec2 knobPosition() const;                    // pixels, the base plus the clamped drag
  float radiusPixels() const;

  // From Input's routing: true when it takes the press (it holds one press at a time).
  bool OnPointerDown(const PointerEvent& e);
  void OnPointer(const PointerEvent& e);  // move, up or cancel of the press it holds
  void Release();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;  // queues its circles for this frame's drawing

private:
  static constexpr int kNoPointer = -1000000;
  int _pointer = kNoPointer;
  Vec2 _base{0, 0};
  Vec2 _drag{0, 0};   // pixels from the base, not clamped
  bool _forced = false;
  Vec2 _forcedDirection{0, 0};
};
