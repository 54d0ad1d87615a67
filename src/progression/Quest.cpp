/*
 * Keeps the progress of one quest and stores it in the preferences. Each operation leaves an
 * inactive quest alone, works out the new progress by its type's rule, then stores it through
 * updateStatus. Some rules add up, some keep the best value seen, and some jump straight to the
 * goal once a condition holds.
 */
#include "progression/Quest.h"

#include <algorithm>

#include "platform/storage/PlayerPrefs.h"

Quest::Quest(QuestInfo info, bool active) : questInfo(std::move(info)), isActive(active) {
  if (questInfo.Type() == QuestType::DaillyLogin) questInfo.status = std::max(questInfo.status, questInfo.needStatus);
  // Storing at construction creates the progress key, by which a later load on the same day knows
  // the quest was already listed.
  updateStatus();
}

float Quest::FillAmount() const {
  if (questInfo.needStatus <= 0) return 1.0f;
  return std::clamp(float(questInfo.status) / float(questInfo.needStatus), 0.0f, 1.0f);
}

bool Quest::ShowsFillBar() const {
  return questInfo.Type() == QuestType::OwnedZone || questInfo.Type() == QuestType::PlayGameLongtime;
}

std::string Quest::StatusText() const {
  const int p = questInfo.status, goal = questInfo.needStatus;
  switch (questInfo.Type()) {
    case QuestType::ComboSkill3TimeInMatch: return p <= 0 ? "0/1" : "1";
    // Progress here is 0 or the environment number that served as the goal, so it is shown as 0 or
    // 1 and never as the raw number.
    case QuestType::Top1Map: return std::string(p <= 0 ? "0" : "1") + "/1";
    case QuestType::KillEnemy: return std::to_string(std::min(p, goal)) + "/" + std::to_string(goal);
    default: return std::to_string(p) + "/" + std::to_string(goal);
  }
}

void Quest::updateStatus() { PlayerPrefs::SetInt(ProgressKey(questInfo.questID), questInfo.status); }

void Quest::destroyQuest() {
  PlayerPrefs::DeleteKey(ProgressKey(questInfo.questID));
  PlayerPrefs::SetInt(ReceivedKey(questInfo.questID), 1);
  isActive = false;
}

void Quest::Cap() { questInfo.status = std::min(questInfo.status, questInfo.needStatus); }

void Quest::AddOne() {
  if (!isActive) return;
  ++questInfo.status;
  Cap();
  updateStatus();
}

void Quest::checkTimePlayed(int minutes) {
  if (!isActive) return;
  questInfo.status += std::max(0, minutes);
  Cap();
  updateStatus();
}

// The flag matters only when value equals the progress: true returns early, false stores the same
// number again. With goal 10 and progress 4, a value of 12 is stored as 10.
void Quest::RaiseFrom(int value, bool noUpdateWhenNotBelow) {
  if (!isActive) return;
  if (noUpdateWhenNotBelow ? questInfo.status >= value : value < questInfo.status) return;
  questInfo.status = value;
  Cap();
  updateStatus();
}

void Quest::checkKillTotalPlayer(int total) {
  if (!isActive) return;
  questInfo.status = total;
  Cap();
  updateStatus();
}

void Quest::checkCombo(int length) {
  if (!isActive) return;
  if (length >= questInfo.needStatus) questInfo.status = questInfo.needStatus;
  updateStatus();
}

void Quest::checkCombo3TimeInMatch(int length, int times) {
  if (!isActive) return;
  if (times > 2 && length >= questInfo.needStatus) questInfo.status = questInfo.needStatus;
  updateStatus();
}

void Quest::checkTop1InMap(int environment) {
  if (!isActive) return;
  if (environment == questInfo.needStatus) questInfo.status = questInfo.needStatus;
  updateStatus();
}

// Both values must reach the goal in the same call; half a success leaves no trace.
void Quest::Both(int a, int b) {
  if (!isActive) return;
  if (a >= questInfo.needStatus && b >= questInfo.needStatus) questInfo.status = questInfo.needStatus;
  updateStatus();
}
