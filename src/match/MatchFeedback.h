// MatchFeedback: the sounds and vibrations a match asks for, through the device services.
//
// - Sounds made somewhere on the arena are heard by the human: volume 1 at its position,
//   falling linearly to 0 at kHearingDistance; with no human participant (the home screen)
//   they are not played. Whether sound is on is the audio service's business (the settings
//   switch it there).
// - Vibrations go to the vibration service when the player's vibration setting is on.
#pragma once

#include <string_view>

#include "platform/core/Math.h"
#include "platform/services/VibrationService.h"

namespace MatchFeedback {
constexpr float kHearingDistance = 40.0f;  // arena units
constexpr int kStreakSource = 1;           // the registry's sound source: one streak sound at a time

float VolumeAt(Vec3 where);                              // 1 − min(1, 2D distance to the human / 40); 0 without one
void PlayNearHuman(std::string_view sound, Vec3 where);  // nothing when the volume is 0
void Vibrate(VibrationKind kind);
}  // namespace MatchFeedback
