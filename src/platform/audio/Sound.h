// Sound: one mono clip of float samples in [-1, 1] at Mixer::kSampleRate (48 000 per second).
// Once handed to a mixer a sound is read by the audio thread and must stay unchanged and
// alive for as long as the mixer runs (MixerAudioService owns its sounds for that reason).
#pragma once

#include <vector>

struct Sound {
  std::vector<float> samples;  // mono; one per 1/48 000 s

  float seconds() const;  // length in seconds
};
