#include "main/Screens.h"

#include <algorithm>

#include "game/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "ui/AlertController.h"
#include "ui/RatingPanel.h"
#include "ui/SettingsBar.h"
#include "ui/UIManager.h"

namespace {
GameObject* Widget(const std::string& name) {
  UIManager* hub = UIManager::Instance;
  Canvas* canvas = hub ? hub->references.canvas.get() : nullptr;
  return canvas ? canvas->Find(name) : nullptr;
}
}  // namespace

namespace Screens {
const std::vector<std::string>& Names() {
  static const std::vector<std::string> names{"home", "energy", "settings", "rating", "feedback", "consent", "alert"};
  return names;
}

void HideConsent() {
  if (GameObject* consent = Widget("ConsentPanel")) consent->SetActive(false);
}

bool Open(const std::string& name) {
  const auto& names = Names();
  if (std::find(names.begin(), names.end(), name) == names.end()) return false;
  UIManager* hub = UIManager::Instance;
  GameManager* game = GameManager::api();
  if (!hub || !game) return false;
  if (name != "consent") HideConsent();
  if (name == "energy") game->showPopBuyEnergy();
  if (name == "settings" && hub->references.settingsBar) hub->references.settingsBar->TriggerSettings();
  if ((name == "rating" || name == "feedback") && hub->references.ratingPanel) {
    hub->references.ratingPanel->show();
    if (name == "feedback") {
      hub->references.ratingPanel->showStar(2);
      hub->references.ratingPanel->thankForRating();
    }
  }
  if (name == "consent")
    if (GameObject* consent = Widget("ConsentPanel")) consent->SetActive(true);
  if (name == "alert" && AlertController::api()) AlertController::api()->showAlert("Do you wanna quit game?", {}, true);
  return true;
}
}  // namespace Screens
