// ValueTween<T>: a tween of one value reached through a getter and a setter: a float, a
// Vec2, a Vec3, a Color or a Quat. Internal to the tween module (made by Tweens).
#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

// Unclamped mixes, so the Back eases overshoot.
inline float TweenMix(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 TweenMix(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
inline Vec3 TweenMix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline Color TweenMix(const Color& a, const Color& b, float t) { return Lerp(a, b, t); }
inline Quat TweenMix(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, t)); }

template <class T>
class ValueTween : public Tween {
public:
  ValueTween(std::function<T()> get, std::function<void(const T&)> set, T to, float seconds)
      : _get(std::move(get)), _set(std::move(set)), _to(to), _seconds(seconds > 0 ? seconds : 0) {}

  double LoopDuration() const override { return _seconds; }

  void Rewind() override {
    Tween::Rewind();
    if (started) _set(_from);
  }

protected:
  void Begin() override { _from = _get(); }
  void Play(int loop, double, double until, bool) override {
    float t = _seconds > 0 ? float(until / _seconds) : 1.0f;
    if (Backwards(loop)) t = 1 - t;
    _set(TweenMix(_from, _to, EaseValue(ease, t)));
  }

private:
  std::function<T()> _get;
  std::function<void(const T&)> _set;
  T _from{};
  T _to;
  float _seconds;
};
