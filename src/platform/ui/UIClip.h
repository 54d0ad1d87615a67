// UIClip: a named animation of a widget, played by UIAnimation: tracks that take one property
// of the widget (or of a child found by name) from a start value to an end value over a span
// of the clip, with an ease, and calls at given moments (a pop-up hides its text at the end).
// Times in seconds from the start of the clip, angles in degrees.
//
//   UIClip("MoveTop").Move({0, 200}, {0, 320}, 0.6f, Ease::InOutQuad).Fade(1, 0, 0.2f, Ease::Linear, 0.4f).Loop();
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

enum class UIProperty : uint8_t {
  AnchoredPosition,  // RectTransform, canvas units
  Scale,             // local scale x, y
  Rotation,          // about z, degrees
  Alpha,             // of every graphic on the object
  Color,             // of every graphic on the object, alpha included
  FillAmount,        // of the UIImage on the object
};

class UIClip {
public:
  struct Track {
    std::string target;  // child name path ("Icon", "Panel/Icon"); empty: the animated object
    UIProperty property;
    glm::vec4 from, to;  // the property's components, in order
    float start, seconds;
    Ease ease;
  };
  struct Event {
    float at;
    std::function<void()> call;
  };

  explicit UIClip(std::string name) : _name(std::move(name)) {}

  // Tracks that follow act on the child at `path` (names joined by '/'); "" for the object.
  UIClip& Target(std::string path);
  UIClip& Move(Vec2 from, Vec2 to, float seconds, Ease ease = Ease::Linear, float start = 0);
  UIClip& Scale(Vec2 from, Vec2 to, float seconds, Ease ease = Ease::Linear, float start = 0);
  UIClip& Rotate(float fromDegrees, float toDegrees, float seconds, Ease ease = Ease::Linear, float start = 0);
  UIClip& Fade(float fromAlpha, float toAlpha, float seconds, Ease ease = Ease::Linear, float start = 0);
  UIClip& Tint(::Color from, ::Color to, float seconds, Ease ease = Ease::Linear, float start = 0);
  UIClip& Fill(float from, float to, float seconds, Ease ease = Ease::Linear, float start = 0);
  UIClip& Call(float at, std::function<void()> call);
  UIClip& Loop(bool loop = true);  // plays again from the start until stopped

  const std::string& name() const { return _name; }
  const std::vector<Track>& tracks() const { return _tracks; }
  const std::vector<Event>& events() const { return _events; }
  bool loops() const { return _loop; }
  float length() const;  // seconds: the end of its last track or call

private:
  UIClip& Add(UIProperty property, glm::vec4 from, glm::vec4 to, float seconds, Ease ease, float start);

  std::string _name;
  std::string _target;
  std::vector<Track> _tracks;
  std::vector<Event> _events;
  bool _loop = false;
};
