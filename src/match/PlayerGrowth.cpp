// Player: experience and levels (each 100 points a level; a level makes the participant, its
// crown and its name label bigger), the kill count, and the human's kill streaks with their
// growing coin rewards.
#include "game/GameManager.h"
#include "match/FollowTarget.h"
#include "match/KillComboController.h"
#include "match/MatchFeedback.h"
#include "match/Player.h"
#include "match/ProgressCanvas.h"
#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "ui/UIManager.h"

namespace {
constexpr float kGrowSeconds = 0.3f;
constexpr float kSizePerLevel = 0.1f;     // uniform scale added per level
constexpr float kLevelBarScale = 0.02f;   // the bar's own scale at size 1
constexpr int kStartXpOfBots = 250;       // bots start with 0 ... 249 experience
constexpr int kXpPerKill = 100;
constexpr int kFirstStreakReward = 10;    // coins
constexpr int kFlatRewardAbove = 13;      // longer streaks add a flat amount per kill
constexpr int kFlatReward = 1000;
constexpr float kSizeUpFeedbackDelay = 0.5f;  // seconds after the growth starts
}  // namespace

// Several levels can be gained in one call: the division counts them and the remainder stays as
// experience. At 100 points a level, 80 held plus 250 gained is 330, so three levels and 30 points
// left. A negative amount lowers the experience but takes no level back.
void Player::AddXp(int amount) {
  _currentXP += amount;
  const bool passed = _currentXP >= _expToGrow;
  if (passed) {
    _level += _currentXP / _expToGrow;
    _currentXP %= _expToGrow;
    // The size follows from the level alone, not from the present scale, so a growth that
    // interrupts another still ends at the right size. Level 4 gives s = 1.3 and e = 0.15.
    const float s = float(_level - 1) * kSizePerLevel + 1;
    const float e = (s - 1) / 2;  // grows towards the camera, still resting on the ground
    Tweens::Scale(transform(), Vec3(s), kGrowSeconds);
    Tweens::MoveZ(transform(), -e, kGrowSeconds);
    if (Crown) Tweens::Scale(Crown->transform(), Vec3(s), kGrowSeconds);
    if (FollowTarget* label = _playerNameObject ? _playerNameObject->GetComponent<FollowTarget>() : nullptr) {
      // The tween can outlive the label, so both lambdas hold a Ref and test it on every step.
      Ref<FollowTarget> follow = label;
      // The target starts from the offset stored by MakeNameLabel, not from the current one, so
      // repeated growth does not add up.
      const Vec3 to(label->offset.x, e + _playerNameOrigOffset.y, _playerNameOrigOffset.z - e);
      Tweens::Vector3([follow] { return follow ? follow->offset : Vec3(0); },
                      [follow](const Vec3& v) {
                        if (follow) follow->offset = v;
                      },
                      to, kGrowSeconds, label);
    }
    if (_currentProgressCanvas)
      Tweens::Scale(_currentProgressCanvas->transform(), Vec3(s * kLevelBarScale), kGrowSeconds);
    // This reads _level, so it has to come after the level was raised.
    SetCrownOffset();
    if (!IsIA)
      if (GameManager* game = GameManager::api()) {
        game->AdaptCamera();
        if (game->EnableFeedbacks && _zone) {
          // The colour is copied now because the zone may be gone when the delayed call runs.
          const Color shadow = _zone->ShadowColor;
          Invoke("DelayedSizeUp", kSizeUpFeedbackDelay, [shadow] {
            if (UIManager* hub = UIManager::Instance) hub->PlayFeedback("Size Up!", shadow);
          });
        }
      }
  }
  // The fill is set after the remainder was taken, so it shows progress within the new level. The
  // flag makes the bar run full first.
  if (_currentProgressCanvas) _currentProgressCanvas->SetFill(_currentXP, passed);
}

void Player::MakeLevelBar() {
  GameManager* game = GameManager::api();
  if (!game || !game->EnableLevelZone || !levelBarTemplate) return;
  GameObject* bar = scene().Instantiate(levelBarTemplate);
  ProgressCanvas* canvas = bar ? bar->GetComponent<ProgressCanvas>() : nullptr;
  if (!canvas) return;
  FollowTarget* follow = bar->GetComponent<FollowTarget>();
  if (!follow) follow = bar->AddComponent<FollowTarget>();
  follow->SetTarget(&gameObject());
  if (_zone) canvas->SetLevelBarColor(_zone->ShadowColor);
  canvas->SetFill(_currentXP, false);
  // The canvas is stored before the bot's starting experience is added, so that AddXp can fill and
  // scale it. A bot whose bar could not be made has returned by now and gets no starting
  // experience here.
  _currentProgressCanvas = canvas;
  if (IsIA) AddXp(Random::Range(0, kStartXpOfBots));
}

// More than a setter: for the human each call with a positive value counts as one further kill of
// the streak, whatever the value was before. A value of 0 only updates the display.
void Player::SetKillCount(int value) {
  _killCount = value;
  GameManager* game = GameManager::api();
  UIManager* hub = UIManager::Instance;
  if (!IsIA && hub) hub->UpdateKillCount(_killCount);
  if (!IsIA && _killCount > 0) {
    if (comboEffect) comboEffect->SetActive(true);
    else if (ZoneManager::instance) comboEffect = ZoneManager::instance->setInCombo(this);

    MatchFeedback::Vibrate(VibrationKind::Default);
    const int n = ++_serialKillCount;
    // Each length passed on the way is counted too, so a streak of three adds one to the entries
    // 1, 2 and 3.
    ++comboInMatch[n];
    const int reward = caculateCoinBySkillMultiple(n);
    // Every kill pays the reward for its place in the streak: three kills in a row bring 10 + 15 +
    // 22 = 47 coins.
    goldForKill += reward;
    if (hub) hub->PlayFeedback(UIManager::GainText(reward), UIManager::kCoinFeedbackColor);
    if (ZoneManager::instance) ZoneManager::instance->playKillCombo(n);
    if (KillComboController* countdown = KillComboController::Instance) {
      // The countdown may end after this participant was destroyed, hence the Ref instead of a
      // bare pointer.
      Ref<Player> self = this;
      countdown->initFill([self] {
        if (self) self->timeOutComboKill();
      },
                          maxTimeCombo, KillComboController::getComboLableByCombo(n), n);
    }
  }
  if (game && game->EnableLevelKill && _killCount != 0) AddXp(kXpPerKill);
}

// Each step adds half of the reward so far, rounded down: 10, 15, 22, 33, 49 and so on up to 1234
// at 13. From 14 on each kill adds 1000, so 14 gives 2234.
int Player::caculateCoinBySkillMultiple(int multible) {
  int r = kFirstStreakReward;
  for (int i = 2; i <= multible; ++i) r += i > kFlatRewardAbove ? kFlatReward : int(float(r) * 0.5f);
  return r;
}

// The next kill starts again at 1. The effect is only hidden, since SetKillCount shows the same
// object again, and comboInMatch keeps its counts.
void Player::timeOutComboKill() {
  _serialKillCount = 0;
  if (comboEffect) comboEffect->SetActive(false);
}

// The keys are sorted streak lengths, so the last entry holds the longest streak and how often it
// was reached. Streaks of 2, 3 and 3 give {3, 2}.
std::pair<int, int> Player::BestCombo() const {
  if (comboInMatch.empty()) return {0, 0};
  return *comboInMatch.rbegin();
}
