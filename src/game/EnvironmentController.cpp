/*
 * Keeps the ordered list of won environments and applies the last of them to the game. Awake reads
 * the stored list and calls randomEnviroment, which picks the environment, sets participants and
 * radius, then hands the look to a callback. A win goes through showMapUnlocked to
 * unlockEnviroment, which appends and saves it but leaves the current environment alone until
 * randomEnviroment runs again. The list must not be empty, since its last entry is used whenever
 * nothing is forced.
 */
#include "game/EnvironmentController.h"

#include <algorithm>
#include <charconv>

#include "game/GameManager.h"
#include "match/Playground.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/UnlockMapAlert.h"

namespace {
constexpr std::string_view kDefaultUnlocked = "1";

std::string JoinUnlocked(const std::vector<EnvironmentType>& list) {
  std::string out;
  for (EnvironmentType e : list) {
    if (!out.empty()) out += ',';
    out += std::to_string(int(e));
  }
  return out;
}
}  // namespace

// The result has at least one entry and no duplicates, in order of first appearance. For "2,
// 7,x,2,1" it keeps 2, skips 7 and x with log lines, drops the second 2 and keeps 1: Desert, Snow.
std::vector<EnvironmentType> EnvironmentController::ParseUnlocked(std::string_view text) {
  std::vector<EnvironmentType> out;
  size_t start = 0;
  // The <= lets an empty text, or the end after a trailing comma, count as one empty part, which
  // is logged. On the last part comma equals the size, so start moves past it and the loop ends.
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    std::string_view part = text.substr(start, comma - start);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    int value = 0;
    const auto [end, err] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first non-digit without an error, so the end test is what turns down
    // "2x".
    if (part.empty() || err != std::errc() || end != part.data() + part.size()) {
      Log::Warning("ENVIRONMENT", "\"" + std::string(part) + "\" in " + ENVIROMENT_UNLOCKED + " is not a number: skipped");
    } else if (value < int(EnvironmentType::Snow) || value > int(EnvironmentType::Meadow)) {
      Log::Warning("ENVIRONMENT", std::to_string(value) + " in " + ENVIROMENT_UNLOCKED + " is no environment: skipped");
    } else {
      const EnvironmentType e = EnvironmentType(value);
      if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
    }
    start = comma + 1;
  }
  if (out.empty()) {
    Log::Warning("ENVIRONMENT", ENVIROMENT_UNLOCKED + " holds no environment: snow");
    out.push_back(EnvironmentType::Snow);
  }
  return out;
}

bool EnvironmentController::SettingsOf(EnvironmentType e, EnvironmentSettings& out) {
  switch (e) {
    case EnvironmentType::Snow: out = {15, 100}; return true;
    case EnvironmentType::Desert: out = {20, 110}; return true;
    case EnvironmentType::Meadow: out = {25, 120}; return true;
    default: return false;
  }
}

std::string_view EnvironmentController::NameOf(EnvironmentType e) {
  switch (e) {
    case EnvironmentType::Snow: return "Snow";
    case EnvironmentType::Desert: return "Desert";
    case EnvironmentType::Meadow: return "Meadow";
    default: return "";
  }
}

EnvironmentType EnvironmentController::FromName(std::string_view name) {
  if (name == "snow") return EnvironmentType::Snow;
  if (name == "desert") return EnvironmentType::Desert;
  if (name == "meadow") return EnvironmentType::Meadow;
  return EnvironmentType::Unknow;
}

void EnvironmentController::Awake() {
  _api = this;
  lstInviromentUnlocked = ParseUnlocked(PlayerPrefs::GetString(ENVIROMENT_UNLOCKED, std::string(kDefaultUnlocked)));
  randomEnviroment();
}

void EnvironmentController::OnDestroy() {
  // A newer instance that has taken over _api keeps it when an older one is destroyed.
  if (_api == this) _api = nullptr;
}

void EnvironmentController::randomEnviroment() {
  curEnviroment = forced != EnvironmentType::Unknow ? forced : lstInviromentUnlocked.back();
  EnvironmentSettings s{};
  // A forced value without a table row, such as Galaxy, leaves participants and radius as they
  // were; the look callback still runs.
  if (SettingsOf(curEnviroment, s)) {
    if (GameManager* game = GameManager::api()) {
      game->NbPlayers = game->nbPlayerMax = s.participants;
      if (game->cameraMiniMap)
        if (Camera* cam = game->cameraMiniMap->GetComponent<Camera>()) cam->orthographicSize = s.radius;
    }
    if (Playground* arena = Playground::Instance) arena->SetRadius(s.radius);
  }
  updateEnvronment();
  preMapUnlocked = EnvironmentType::Unknow;
}

void EnvironmentController::updateEnvronment() {
  if (onEnvironmentShown) onEnvironmentShown(curEnviroment);
}

bool EnvironmentController::unlockedInviroment(EnvironmentType e) const {
  return std::find(lstInviromentUnlocked.begin(), lstInviromentUnlocked.end(), e) != lstInviromentUnlocked.end();
}

void EnvironmentController::unlockEnviroment(EnvironmentType e) {
  if (unlockedInviroment(e)) return;
  if (e < EnvironmentType::Snow || e > EnvironmentType::Meadow) {
    Log::Warning("ENVIRONMENT", "environment " + std::to_string(int(e)) + " cannot be won: nothing unlocked");
    return;
  }
  preMapUnlocked = e;
  lstInviromentUnlocked.push_back(e);
  PlayerPrefs::SetString(ENVIROMENT_UNLOCKED, JoinUnlocked(lstInviromentUnlocked));
}

void EnvironmentController::showMapUnlocked(EnvironmentType e, std::function<void()> actionCallBack) {
  if (UnlockMapAlert* alert = UnlockMapAlert::api())
    alert->show(int(e), std::string(NameOf(e)), std::move(actionCallBack));
  else if (actionCallBack)
    actionCallBack();
  // Stored here with or without a pop-up, not left to the callback.
  unlockEnviroment(e);
}

// The pointer leads into this component's own lists, so it must not outlive the component; callers
// must handle null.
const std::vector<Template>* EnvironmentController::getListObjstacle() const {
  switch (curEnviroment) {
    case EnvironmentType::Snow: return &lstSnowObStacle;
    case EnvironmentType::Desert: return &lstDeseartObStacle;
    case EnvironmentType::Meadow: return &lstMeadowObstacle;
    default: return nullptr;
  }
}
