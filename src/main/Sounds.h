// Sounds: the game's sound effects and music loop, synthesised at start-up (no recorded
// files): "kill", "streak2" … "streak8" (a rising run, longer and higher with the streak),
// "coin", "home" (a capture), "explosion", "click", "celebrate", "alert", and "music" (an
// 8-second loop of four soft chords that joins without a seam).
#pragma once

#include <string>
#include <vector>

class MixerAudioService;

namespace Sounds {
constexpr int kStreakSounds = 8;  // "kill", then "streak2" … "streak8"
std::vector<std::string> StreakSoundNames();  // the registry's streak sounds, in streak order
void AddTo(MixerAudioService& audio);         // about 10 s of sound, made in a few milliseconds
}  // namespace Sounds
