// SettingsBar: the slide-out bar of the home screen with the vibration, sound and music
// toggles. The gear button slides it down by 190 canvas units (open) or back up (closed) over
// 0.3 s, turning the gear to -180 degrees and back; each toggle flips the game's setting and
// shows its on or off picture.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;
class RectTransform;
class Transform;

class SettingsBar : public Component {
public:
  static constexpr float kSlide = 190;        // canvas units
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kClosedY = 105.5f;   // the bar's vertical anchor when shut at once

  bool settingsOpened = false;
  Ref<RectTransform> bar;              // what slides
  Ref<RectTransform> SettingImage;     // the gear
  Ref<Button> SettingsButton, VibrationButton, SoundButton, MusicButton;
  Ref<GameObject> VibrationOnImage, VibrationOffImage, SoundOnImage, SoundOffImage, MusicOnImage, MusicOffImage;

  void Start() override;  // pictures show the stored settings; buttons wired
  void TriggerSettings();
  void HideSettings();
  void TriggerVibration();
  void TriggerSound();
  void TriggerMusic();
  void ShowStates();      // every on/off pair as the game's settings stand
};
