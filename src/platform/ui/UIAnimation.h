// UIAnimation: plays a widget's named clips (UIClip) through the tween engine: the tutorial's
// hand hint ("MoveTop", "MoveLeft"), a price tag's "NotEnought" shake, a logo's intro.
//
// - Play(name) starts the clip from its start values at once, stopping the clip playing
//   before; a looping clip plays until stopped or replaced.
// - Clips run on unscaled time unless unscaledTime is off: the tutorial freezes game time
//   while its hints move.
// - Disabling the component (or hiding its object) stops the clip; playOnEnable names a clip
//   played whenever it is enabled again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/UIClip.h"

class UIAnimation : public Component {
public:
  std::string playOnEnable;
  bool unscaledTime = true;

  UIAnimation& AddClip(UIClip clip);  // replaces a clip of the same name
  const UIClip* FindClip(std::string_view name) const;

  bool Play(std::string_view name);   // false, with a log line, for a clip it does not have
  void Stop();                        // leaves the widget where the clip had it
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const { return isPlaying() && _current == name; }
  const std::string& current() const { return _current; }  // the clip playing, or ""

  void OnEnable() override;
  void OnDisable() override;

private:
  std::vector<UIClip> _clips;
  TweenHandle _run;
  std::string _current;
};
