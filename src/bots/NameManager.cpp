#include "bots/NameManager.h"

#include "platform/core/Content.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PlayerPrefs.h"

NameManager* NameManager::Instance = nullptr;

namespace {
std::string BuiltInNames() {
  auto text = ContentFile("nicknames.txt");
  if (!text || text->empty()) {
    Log::Warning("names", "content/nicknames.txt is missing: bots are called Player");
    return "Player";
  }
  std::string names(*text);
  while (!names.empty() && (names.back() == '\n' || names.back() == '\r')) names.pop_back();
  return names;
}
}  // namespace

void NameManager::Awake() {
  if (Instance && Instance != this) {
    scene().Destroy(&gameObject());
    return;
  }
  Instance = this;
  if (defaultNameData.empty()) defaultNameData = BuiltInNames();
}

void NameManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::string NameManager::GetPlayerName() {
  if (PlayerPrefs::HasKey(PLAYER_PREFS_PLAYER_NAME)) return PlayerPrefs::GetString(PLAYER_PREFS_PLAYER_NAME);
  const int extraDigits = Random::Range(2, 4);  // 2 or 3 digits after the first
  std::string name = "Player" + std::to_string(Random::Range(1, 10));
  for (int i = 0; i < extraDigits; ++i) name += std::to_string(Random::Range(0, 10));
  PlayerPrefs::SetString(PLAYER_PREFS_PLAYER_NAME, name);
  return name;
}

void NameManager::SetPlayerName(const std::string& name) {
  isChangedName = GetPlayerName() != name;
  PlayerPrefs::SetString(PLAYER_PREFS_PLAYER_NAME, name);
}

std::string NameManager::GetRandomName() const {
  // Split on each call: the list only changes once a day, and bots are named rarely.
  std::vector<std::string_view> names;
  std::string_view all = defaultNameData;
  size_t start = 0;
  while (start <= all.size()) {
    const size_t comma = all.find(',', start);
    const size_t end = comma == std::string_view::npos ? all.size() : comma;
    names.push_back(all.substr(start, end - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return std::string(names[size_t(Random::Range(0, int(names.size())))]);
}
