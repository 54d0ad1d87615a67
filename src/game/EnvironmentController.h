// EnvironmentController: the environments won so far (snow, desert, meadow) and the one in
// use, which is always the one won last, taken at creation and at each match start. It sets
// the participants wanted and the arena radius; the look (background, weather, obstacles,
// participant effect) is put on the scene by the presentation through `onEnvironmentShown`.
//
// - "ENVIRONMENT_UNLOCKED" holds the values won, in order, joined by ",". Entries that are not
//   1, 2 or 3 are skipped with a log line; nothing left means snow.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

enum class EnvironmentType { Unknow = 0, Snow = 1, Desert = 2, Meadow = 3, Galaxy = 4 };

struct EnvironmentSettings {
  int participants;  // NbPlayers and nbPlayerMax
  float radius;      // arena radius and mini-map camera size, arena units
};

class EnvironmentController : public Component {
public:
  static EnvironmentController* api() { return _api; }
  static inline const std::string ENVIROMENT_UNLOCKED = "ENVIRONMENT_UNLOCKED";

  EnvironmentType curEnviroment = EnvironmentType::Snow;
  EnvironmentType preMapUnlocked = EnvironmentType::Unknow;  // won during this run
  std::vector<EnvironmentType> lstInviromentUnlocked;        // in the order won
  // Obstacle templates of each environment (entry value − 1), filled by the presentation.
  std::vector<Template> lstSnowObStacle, lstDeseartObStacle, lstMeadowObstacle;
  // Puts the look of the environment in use on the scene (background, weather, participants).
  std::function<void(EnvironmentType)> onEnvironmentShown;
  // Headless runs choose their environment: when set, it is used instead of the last won.
  EnvironmentType forced = EnvironmentType::Unknow;

  void Awake() override;
  void OnDestroy() override;

  void randomEnviroment();  // the last won becomes current: participants, radius, look
  void updateEnvronment();
  bool unlockedInviroment(EnvironmentType e) const;
  void unlockEnviroment(EnvironmentType e);
  const std::vector<Template>* getListObjstacle() const;  // none outside snow, desert, meadow
  // A quest won environment `e`: the pop-up announces it ("Desert Unlocked") and it is stored;
  // `actionCallBack` runs once when the pop-up is closed.
  void showMapUnlocked(EnvironmentType e, std::function<void()> actionCallBack);

  static std::vector<EnvironmentType> ParseUnlocked(std::string_view text);  // see the header note
  static bool SettingsOf(EnvironmentType e, EnvironmentSettings& out);       // false: no table row
  static std::string_view NameOf(EnvironmentType e);  // "Snow", "Desert", "Meadow"; "" otherwise
  static EnvironmentType FromName(std::string_view lowerName);  // "snow" … ; Unknow otherwise

private:
  static inline EnvironmentController* _api = nullptr;
};
