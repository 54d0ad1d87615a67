/*
 * Holds the player at a consent dialog until an answer is stored: Start either hands over at once
 * or wires the buttons and waits, and both ways on end in checkIntro and the removal of this
 * object.
 */
#include "ui/PrivatePolicy.h"

#include "common/BuildSettings.h"
#include "game/GameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"

// Only the key's presence counts, not its value, so a stored 0 would count as consent too.
bool PrivatePolicy::Given() { return PlayerPrefs::HasKey("accept_private_policy"); }

void PrivatePolicy::Start() {
  if (Given()) {
    if (GameManager* game = GameManager::api()) game->checkIntro();
    scene().Destroy(&gameObject());
    return;
  }
  if (btnAccept) btnAccept->onClick.AddListener([this] { accepted(); });
  if (btnDecline) btnDecline->onClick.AddListener([this] { notAcceptPrivate(); });
  if (btnPolicy) btnPolicy->onClick.AddListener([this] { gotoPolicy(); });
  if (panel) panel->SetActive(true);
}

void PrivatePolicy::accepted() {
  // Stored before the hand-over, so Given() is already true for whatever checkIntro starts.
  PlayerPrefs::SetInt("accept_private_policy", 1);
  if (GameManager* game = GameManager::api()) game->checkIntro();
  scene().Destroy(&gameObject());
}

void PrivatePolicy::notAcceptPrivate() { Application::Quit(); }

void PrivatePolicy::gotoPolicy() {
  const std::string& address = BuildSettings::Current().privacyPolicyAddress;
  if (address.empty()) {
    Log::Warning("CONSENT", "no privacy-policy address is set for this build");
    return;
  }
  Services::Urls().OpenURL(address);
}
