/*
 * Builds the clip description that UIAnimation reads. The typed methods pack their values into
 * vec4s and go through Add, which stamps each track with the path last given to Target; returning
 * *this lets the calls chain.
 */
#include "platform/ui/UIClip.h"

#include <algorithm>

UIClip& UIClip::Target(std::string path) {
  _target = std::move(path);
  return *this;
}

UIClip& UIClip::Add(UIProperty property, glm::vec4 from, glm::vec4 to, float seconds, Ease ease, float start) {
  // The path is copied into the track, so a later Target leaves earlier tracks as they are.
  // Negative times become 0.
  _tracks.push_back({_target, property, from, to, std::max(0.0f, start), std::max(0.0f, seconds), ease});
  return *this;
}

UIClip& UIClip::Move(Vec2 from, Vec2 to, float seconds, Ease ease, float start) {
  return Add(UIProperty::AnchoredPosition, {from, 0, 0}, {to, 0, 0}, seconds, ease, start);
}

UIClip& UIClip::Scale(Vec2 from, Vec2 to, float seconds, Ease ease, float start) {
  return Add(UIProperty::Scale, {from, 0, 0}, {to, 0, 0}, seconds, ease, start);
}

UIClip& UIClip::Rotate(float from, float to, float seconds, Ease ease, float start) {
  return Add(UIProperty::Rotation, {from, 0, 0, 0}, {to, 0, 0, 0}, seconds, ease, start);
}

UIClip& UIClip::Fade(float from, float to, float seconds, Ease ease, float start) {
  return Add(UIProperty::Alpha, {from, 0, 0, 0}, {to, 0, 0, 0}, seconds, ease, start);
}

UIClip& UIClip::Tint(::Color from, ::Color to, float seconds, Ease ease, float start) {
  return Add(UIProperty::Color, {from.r, from.g, from.b, from.a}, {to.r, to.g, to.b, to.a}, seconds, ease, start);
}

UIClip& UIClip::Fill(float from, float to, float seconds, Ease ease, float start) {
  return Add(UIProperty::FillAmount, {from, 0, 0, 0}, {to, 0, 0, 0}, seconds, ease, start);
}

UIClip& UIClip::Call(float at, std::function<void()> call) {
  _events.push_back({std::max(0.0f, at), std::move(call)});
  return *this;
}

UIClip& UIClip::Loop(bool loop) {
  _loop = loop;
  return *this;
}

// Tracks may overlap, so the latest end counts, not the sum: 0.6 s from 0 and 0.2 s from 0.4 give
// 0.6, and a call at 1 makes it 1.
float UIClip::length() const {
  float end = 0;
  for (const Track& t : _tracks) end = std::max(end, t.start + t.seconds);
  for (const Event& e : _events) end = std::max(end, e.at);
  return end;
}
