// ReplayControls: how a replay is watched in the window: pause, speed (0.5×, 1×, 2×, 4×) and
// which participant the camera follows. Keys: Space pauses and resumes, Up and Down change
// the speed, Left and Right follow the previous or next participant (0: the player).
//
// The speed never changes a frame's time: it changes how many recorded frames are played per
// shown frame, so every speed plays the same match.
#pragma once

#include <string>

class ReplayControls {
public:
  static constexpr float kSpeeds[] = {0.5f, 1.0f, 2.0f, 4.0f};
  static constexpr int kMaxFramesPerShown = 16;  // a stall never turns into a burst

  void ReadKeys(int participants);  // from the keys held now (Input), their presses since the last call
  // Recorded frames to play for `shownSeconds` of real time, the next one `nextFrameSeconds`
  // long; call again after each one played (it keeps the playback time owed).
  bool PlayAnother(float nextFrameSeconds);
  void AddShownTime(float shownSeconds);

  void TogglePause() { paused = !paused; }
  void Faster();
  void Slower();
  void FollowNext(int participants);
  void FollowPrevious(int participants);

  float speed() const { return kSpeeds[speedIndex]; }
  std::string Label() const;  // "Replay 2×", "Replay 2× · paused"

  bool paused = false;
  int speedIndex = 1;
  int follow = 0;  // index into the participants, 0 the player

private:
  double _owed = 0;  // seconds of recorded time to play
  int _playedThisShown = 0;
  bool _held[5] = {};
};
