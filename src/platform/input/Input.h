// Input: the player's controls as the game reads them, fed by the app driver.
//
// - GetAxis("Horizontal") / GetAxis("Vertical") in -1..1: the joystick's drag plus the arrow
//   keys and WASD, clamped; while the joystick's direction is forced (the tutorial) only the
//   forced direction. Keys read raw, without smoothing.
// - Pointer events (mouse and touch) are queued by the driver and routed once per frame, at
//   the start of the scene step (InputSystem): a press goes first to the pointer capture hook
//   (the UI; it returns true when a widget took the press), else to the joystick. Later moves
//   and the release of that pointer go where its press went. A wheel turn (Scroll) goes to
//   the capture hook alone, whatever is pressed.
// - Text entry: while the UI asks for it (SetTextInputActive), the driver queues typed text
//   and editing keys as TextEvents; the UI reads the frame's events after BeginFrame.
// - An axis filter, when set, sees every value GetAxis is about to return and returns the one
//   the game gets instead (a recording rounds it to what it stores; a playback answers with
//   the recorded value).
// - Frame thread only. Reset() restores the start-up state (tests).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/input/PointerEvent.h"
#include "platform/input/TextEvent.h"

class Joystick;

enum class Key : uint8_t { Left, Right, Up, Down, A, D, S, W, Space, Return, Escape, Back, F11, Count };

class Input {
public:
  using PointerCapture = std::function<bool(const PointerEvent&)>;
  using AxisFilter = std::function<float(std::string_view name, float value)>;

  static float GetAxis(std::string_view name);  // 0 for an unknown axis
  static bool GetKey(Key key);                  // held now
  static bool GetKeyDown(Key key);              // pressed since the previous frame
  static bool GetKeyUp(Key key);                // released since the previous frame
  static Vec2 mousePosition() { return _pointer; }  // last pointer position, pixels from lower left
  static Vec2 screenSize() { return _screen; }      // pixels

  // Fed by the app driver.
  static void SetKey(Key key, bool down);
  static void QueuePointer(const PointerEvent& event);
  static void SetScreenSize(Vec2 pixels);

  static void SetPointerCapture(PointerCapture capture);  // empty: every press may go to the joystick
  static void SetJoystick(Joystick* joystick);             // where presses go; none: nowhere
  static Joystick* joystick() { return _joystick; }

  static void SetAxisFilter(AxisFilter filter);  // empty: values as read

  static void QueueText(const TextEvent& event);  // fed by the app driver
  static const std::vector<TextEvent>& textEvents() { return _textFrame; }  // queued before this frame
  static void SetTextInputActive(bool active);    // the UI wants typed text (a phone shows its keyboard)
  static bool textInputActive() { return _textActive; }

  static void BeginFrame();  // key edges and pointer routing for the frame about to run
  static void Reset();

private:
  enum class Owner : uint8_t { Capture, Joystick };
  struct Pressed {
    int id;
    Owner owner;
  };
  static void Route(const PointerEvent& e);

  static inline bool _keys[size_t(Key::Count)] = {};
  static inline bool _downPending[size_t(Key::Count)] = {}, _upPending[size_t(Key::Count)] = {};
  static inline bool _downFrame[size_t(Key::Count)] = {}, _upFrame[size_t(Key::Count)] = {};
  static inline std::vector<PointerEvent> _queue;
  static inline std::vector<TextEvent> _textQueue, _textFrame;
  static inline bool _textActive = false;
  static inline std::vector<Pressed> _pressed;
  static inline PointerCapture _capture;
  static inline AxisFilter _axisFilter;
  static float ReadAxis(bool horizontal);
  static inline Joystick* _joystick = nullptr;
  static inline Vec2 _pointer{0, 0};
  static inline Vec2 _screen{540, 960};
};
