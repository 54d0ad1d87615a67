/*
 * Derives a clip's length: 24 000 samples last 0.5 s.
 */
#include "platform/audio/Sound.h"

#include "platform/audio/Mixer.h"

float Sound::seconds() const { return float(samples.size()) / float(Mixer::kSampleRate); }
