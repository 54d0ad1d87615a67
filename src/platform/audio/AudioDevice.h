// AudioDevice: where a mixer's output goes. A device calls Mixer::Mix from a thread of its
// own (the sound card's) or when asked (the null device); Stop returns only once no Mix call
// runs any more, so the mixer may then be destroyed.
#pragma once

class Mixer;

class AudioDevice {
public:
  virtual ~AudioDevice() = default;
  virtual bool Start(Mixer& mixer) = 0;  // false, with one log line, when there is no device
  virtual void Stop() = 0;
  virtual void Advance(float seconds) { (void)seconds; }  // once per frame, unscaled seconds
};
