#include "platform/audio/NullAudioDevice.h"

#include <algorithm>
#include <cstdlib>

#include "platform/audio/Mixer.h"

bool NullAudioDevice::Start(Mixer& mixer) {
  _mixer = &mixer;
  return true;
}

const std::vector<int16_t>& NullAudioDevice::Pull(int frames) {
  _buffer.resize(size_t(std::max(frames, 0)) * Mixer::kChannels);
  if (_mixer && frames > 0) _mixer->Mix(_buffer.data(), frames);
  else std::fill(_buffer.begin(), _buffer.end(), int16_t(0));
  return _buffer;
}

void NullAudioDevice::Advance(float seconds) {
  if (!_clocked || !_mixer || seconds <= 0) return;
  // A stalled frame is not made up for beyond a quarter second, as a sound card would skip.
  _owed = std::min(_owed + double(seconds) * Mixer::kSampleRate, double(Mixer::kSampleRate) / 4);
  const int frames = int(_owed);
  _owed -= frames;
  for (const int16_t s : Pull(frames)) _peak = std::max(_peak, std::abs(int(s)));
}
