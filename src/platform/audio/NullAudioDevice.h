// NullAudioDevice: a device with no speaker, for headless runs and tests. The mixer's output
// is made on the calling thread: Pull() hands back the frames a test asks for; in clocked
// mode (headless runs) Advance() mixes as many frames as the frame's time holds and keeps only
// the loudest sample, so the queue drains and the mixing costs what it costs on a device.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioDevice.h"

class NullAudioDevice : public AudioDevice {
public:
  explicit NullAudioDevice(bool clocked = false) : _clocked(clocked) {}

  bool Start(Mixer& mixer) override;
  void Stop() override { _mixer = nullptr; }
  void Advance(float seconds) override;  // clocked mode only

  const std::vector<int16_t>& Pull(int frames);  // interleaved stereo, frames × 2 samples
  int Peak() const { return _peak; }             // loudest |sample| mixed by Advance so far
  bool started() const { return _mixer != nullptr; }

private:
  Mixer* _mixer = nullptr;
  bool _clocked;
  double _owed = 0;  // frames of time not mixed yet (fractions carried from frame to frame)
  int _peak = 0;
  std::vector<int16_t> _buffer;
};
