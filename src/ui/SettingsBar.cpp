/*
 * Wires the bar's buttons to their handlers and keeps the on and off pictures in step with the
 * game's settings. The settings live in GameManager: a toggle handler asks it to flip one and
 * shows the state it returns, so this class keeps no copy of them, just whether the bar is open.
 * Start does the wiring, so the buttons do nothing through this class until it has run.
 */
#include "ui/SettingsBar.h"

#include "game/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {
void Pair(const Ref<GameObject>& on, const Ref<GameObject>& off, bool state) {
  if (on) on->SetActive(state);
  if (off) off->SetActive(!state);
}
}  // namespace

void SettingsBar::Start() {
  ShowStates();
  if (SettingsButton) SettingsButton->onClick.AddListener([this] { TriggerSettings(); });
  if (VibrationButton) VibrationButton->onClick.AddListener([this] { TriggerVibration(); });
  if (SoundButton) SoundButton->onClick.AddListener([this] { TriggerSound(); });
  if (MusicButton) MusicButton->onClick.AddListener([this] { TriggerMusic(); });
  if (VibrationButton) VibrationButton->interactable = settingsOpened;
}

void SettingsBar::ShowStates() {
  GameManager* game = GameManager::api();
  if (!game) return;
  Pair(VibrationOnImage, VibrationOffImage, game->Vibrations());
  Pair(SoundOnImage, SoundOffImage, game->Sound());
  Pair(MusicOnImage, MusicOffImage, game->Music());
}

void SettingsBar::TriggerSettings() {
  if (GameManager* game = GameManager::api()) game->playSoundClick();
  if (bar) {
    RectTransform* rt = bar.get();
    // The target is measured from where the bar stands: opening from 105.5 aims at 105.5 - 190 =
    // -84.5. The gear button is locked until the slide completes, because a press halfway would
    // measure the next target from a halfway position.
    const Vec2 to = rt->anchoredPosition + Vec2(0, settingsOpened ? kSlide : -kSlide);
    if (SettingsButton) SettingsButton->interactable = false;
    Tweens::Vector2([rt] { return rt->anchoredPosition; }, [rt](const Vec2& v) { rt->anchoredPosition = v; }, to,
                    kSlideSeconds, &rt->gameObject())
        .SetIgnoreTimeScale(true)
        .OnComplete([this] {
          if (SettingsButton) SettingsButton->interactable = true;
        });
  }
  if (SettingImage) Tweens::RotateZ(SettingImage->transform(), settingsOpened ? 0.0f : -180.0f, kSlideSeconds).SetIgnoreTimeScale(true);
  // Flipped after the slide and the gear's turn have both read the old value, and without waiting
  // for them to finish. The vibration button follows the new state at once.
  settingsOpened = !settingsOpened;
  if (VibrationButton) VibrationButton->interactable = settingsOpened;
}

void SettingsBar::HideSettings() {
  if (GameManager* game = GameManager::api()) game->playSoundClick();
  // On a bar that is already shut the call ends here, with the click as its one effect.
  if (!settingsOpened) return;
  if (bar) bar->anchoredPosition.y = kClosedY;
  if (SettingImage) SettingImage->transform().localRotation = Quat(1, 0, 0, 0);
  settingsOpened = false;
  if (VibrationButton) VibrationButton->interactable = false;
  if (SettingsButton) SettingsButton->interactable = true;
}

void SettingsBar::TriggerVibration() {
  GameManager* game = GameManager::api();
  if (!game) return;
  game->playSoundClick();
  const bool on = game->SetVibration();
  Pair(VibrationOnImage, VibrationOffImage, on);
}

void SettingsBar::TriggerSound() {
  GameManager* game = GameManager::api();
  if (!game) return;
  game->playSoundClick();
  Pair(SoundOnImage, SoundOffImage, game->SetSound());
}

void SettingsBar::TriggerMusic() {
  GameManager* game = GameManager::api();
  if (!game) return;
  game->playSoundClick();
  Pair(MusicOnImage, MusicOffImage, game->SetMusic());
}
