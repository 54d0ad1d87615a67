/*
 * Turns held keys into pause, speed and follow changes, and paces playback by a balance of
 * recorded seconds owed. For each shown frame, AddShownTime credits the balance once, then
 * PlayAnother debits one recorded frame per call until it returns false.
 */
#include "replay/ReplayControls.h"

#include <algorithm>
#include <cstdio>

#include "platform/input/Input.h"

void ReplayControls::ReadKeys(int participants) {
  // Read from the held state: while paused no scene step runs, so no key edges are made.
  const Key keys[] = {Key::Space, Key::Up, Key::Down, Key::Left, Key::Right};
  for (int i = 0; i < 5; ++i) {
    const bool down = Input::GetKey(keys[i]);
    const bool pressed = down && !_held[i];
    _held[i] = down;
    if (!pressed) continue;
    if (i == 0) TogglePause();
    if (i == 1) Faster();
    if (i == 2) Slower();
    if (i == 3) FollowPrevious(participants);
    if (i == 4) FollowNext(participants);
  }
}

void ReplayControls::AddShownTime(float shownSeconds) {
  _playedThisShown = 0;
  if (paused) return;
  // The cap drops the rest of a long stall. At 2×, a shown 1/60 s adds 1/30 s: two recorded frames
  // of 1/60 s.
  _owed = std::min(_owed + double(shownSeconds) * speed(), 1.0);
}

bool ReplayControls::PlayAnother(float nextFrameSeconds) {
  if (paused || nextFrameSeconds <= 0 || _playedThisShown >= kMaxFramesPerShown) return false;
  // The tolerance keeps rounding from holding back a frame that is due.
  if (_owed + 1e-9 < nextFrameSeconds) return false;
  _owed -= nextFrameSeconds;
  ++_playedThisShown;
  return true;
}

void ReplayControls::Faster() { speedIndex = std::min(speedIndex + 1, int(std::size(kSpeeds)) - 1); }
void ReplayControls::Slower() { speedIndex = std::max(speedIndex - 1, 0); }
void ReplayControls::FollowNext(int participants) { follow = participants > 0 ? (follow + 1) % participants : 0; }
// Adding the count first avoids a negative remainder: 0 of 4 goes to 3.
void ReplayControls::FollowPrevious(int participants) {
  follow = participants > 0 ? (follow + participants - 1) % participants : 0;
}

std::string ReplayControls::Label() const {
  char text[64];
  const float s = speed();
  if (s < 1) std::snprintf(text, sizeof text, "Replay 0.5\xC3\x97");
  else std::snprintf(text, sizeof text, "Replay %d\xC3\x97", int(s));
  return std::string(text) + (paused ? " \xC2\xB7 paused" : "");
}
