/*
 * Gathers what the driver feeds in between frames and publishes it in BeginFrame, so key edges and
 * text stay steady for the whole frame, while held keys change at once in SetKey. Pointer events
 * are routed in the order they were queued: a press that is taken is recorded with its owner, and
 * later events with the same id follow that owner until the press ends. All state is static, so
 * the whole program shares one set of controls.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/input/Joystick.h"

float Input::GetAxis(std::string_view name) {
  const bool horizontal = name == "Horizontal";
  if (!horizontal && name != "Vertical") return 0;
  const float value = ReadAxis(horizontal);
  return _axisFilter ? _axisFilter(name, value) : value;
}

void Input::SetAxisFilter(AxisFilter filter) { _axisFilter = std::move(filter); }

float Input::ReadAxis(bool horizontal) {
  // A forced direction skips both the keys and the clamp, but GetAxis still passes it through the
  // filter.
  if (_joystick && _joystick->isForced()) return horizontal ? _joystick->direction().x : _joystick->direction().y;
  float keys = 0;
  if (horizontal) {
    // Right and D together count once, and opposite keys cancel to 0.
    keys += (GetKey(Key::Right) || GetKey(Key::D)) ? 1.0f : 0.0f;
    keys -= (GetKey(Key::Left) || GetKey(Key::A)) ? 1.0f : 0.0f;
  } else {
    keys += (GetKey(Key::Up) || GetKey(Key::W)) ? 1.0f : 0.0f;
    keys -= (GetKey(Key::Down) || GetKey(Key::S)) ? 1.0f : 0.0f;
  }
  const float stick = _joystick ? (horizontal ? _joystick->direction().x : _joystick->direction().y) : 0.0f;
  // A stick at 0.6 with the right key held sums to 1.6 and reads 1.
  return std::clamp(stick + keys, -1.0f, 1.0f);
}

bool Input::GetKey(Key key) { return key < Key::Count && _keys[size_t(key)]; }
bool Input::GetKeyDown(Key key) { return key < Key::Count && _downFrame[size_t(key)]; }
bool Input::GetKeyUp(Key key) { return key < Key::Count && _upFrame[size_t(key)]; }

void Input::SetKey(Key key, bool down) {
  if (key >= Key::Count) return;
  const size_t k = size_t(key);
  if (_keys[k] == down) return;  // key repeat
  // A tap that starts and ends between two frames sets both pending flags: the next frame sees
  // GetKeyDown and GetKeyUp true, yet GetKey false.
  _keys[k] = down;
  (down ? _downPending : _upPending)[k] = true;
}

void Input::QueuePointer(const PointerEvent& event) { _queue.push_back(event); }

void Input::SetScreenSize(Vec2 pixels) { _screen = glm::max(pixels, Vec2(1, 1)); }

void Input::SetPointerCapture(PointerCapture capture) { _capture = std::move(capture); }

void Input::QueueText(const TextEvent& event) { _textQueue.push_back(event); }

void Input::SetTextInputActive(bool active) { _textActive = active; }

void Input::SetJoystick(Joystick* joystick) {
  // Setting the same joystick again must not drop the press it holds.
  if (_joystick == joystick) return;
  // Presses held by the old joystick stay unrouted until released.
  _pressed.erase(std::remove_if(_pressed.begin(), _pressed.end(), [](const Pressed& p) { return p.owner == Owner::Joystick; }),
                 _pressed.end());
  _joystick = joystick;
}

void Input::BeginFrame() {
  for (size_t k = 0; k < size_t(Key::Count); ++k) {
    _downFrame[k] = _downPending[k];
    _upFrame[k] = _upPending[k];
    _downPending[k] = _upPending[k] = false;
  }
  _textFrame.swap(_textQueue);
  // The swap left the previous frame's events in the queue.
  _textQueue.clear();
  // Routing may queue nothing new, but copy anyway: a capture hook is free to call back.
  std::vector<PointerEvent> events;
  // Events queued by a hook during routing land in the emptied queue and wait for the next frame.
  events.swap(_queue);
  for (const PointerEvent& e : events) Route(e);
}

void Input::Route(const PointerEvent& e) {
  _pointer = e.position;
  if (e.phase == PointerPhase::Scroll) {
    if (_capture) _capture(e);
    return;
  }
  auto held = std::find_if(_pressed.begin(), _pressed.end(), [&](const Pressed& p) { return p.id == e.id; });
  if (e.phase == PointerPhase::Down) {
    if (held != _pressed.end()) return;  // a second down without an up: keep the first owner
    if (_capture && _capture(e)) {
      _pressed.push_back({e.id, Owner::Capture});
    } else if (_joystick && _joystick->OnPointerDown(e)) {
      _pressed.push_back({e.id, Owner::Joystick});
    }
    return;
  }
  if (held == _pressed.end()) return;  // its press went nowhere
  const Owner owner = held->owner;
  // Up and Cancel both end the press. The owner is copied first because erasing invalidates
  // `held`.
  if (e.phase != PointerPhase::Move) _pressed.erase(held);
  if (owner == Owner::Capture) {
    if (_capture) _capture(e);
  } else if (_joystick) {
    _joystick->OnPointer(e);
  }
}

void Input::Reset() {
  std::fill(std::begin(_keys), std::end(_keys), false);
  std::fill(std::begin(_downPending), std::end(_downPending), false);
  std::fill(std::begin(_upPending), std::end(_upPending), false);
  std::fill(std::begin(_downFrame), std::end(_downFrame), false);
  std::fill(std::begin(_upFrame), std::end(_upFrame), false);
  _queue.clear();
  _textQueue.clear();
  _textFrame.clear();
  _textActive = false;
  _pressed.clear();
  _capture = nullptr;
  _axisFilter = nullptr;
  _joystick = nullptr;
  _pointer = {0, 0};
  _screen = {540, 960};
}
