/*
 * Builds the revive dialog in code and runs its countdown. Build leaves the root inactive;
 * StartTimer resets the counters and stamps the start time but does not activate the panel. Update
 * takes the heart's fill straight from the elapsed time, and the number from a counter that
 * catches up with it. A negative _startedAt makes Update return at once; StopTimer sets it, and so
 * does the end of the countdown. The answer leaves through GameManager, looked up at each press or
 * timeout.
 */
#include "ui/RVPanel.h"

#include <algorithm>
#include <cmath>

#include "game/GameManager.h"
#include "platform/core/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/LayoutKit.h"

using namespace LayoutKit;

namespace {
const Color kDim{0, 0, 0, 0.55f};
const Color kDialog{0.1f, 0.13f, 0.22f, 1};
const Color kHeart{0.92f, 0.22f, 0.3f, 1};
}  // namespace

RVPanel* RVPanel::Build(RectTransform& top) {
  RectTransform* root = Group(top, "RVPanel_");
  root->gameObject().AddComponent<UIImage>()->color = kDim;
  RVPanel* rv = root->gameObject().AddComponent<RVPanel>();
  RectTransform* box = Pin(*root, "RvPopUp", {0.5f, 0.5f}, {0, 0}, {860, 900});
  box->gameObject().AddComponent<UIImage>()->color = kDialog;
  rv->txtKilledBy = AddText(*Pin(*box, "RVKilledBy", {0.5f, 1}, {0, -60}, {800, 100}), "", 56, kLight,
                            TextAnchor::MiddleCenter);
  RectTransform* self = Pin(*box, "RVKillByMySelf", {0.5f, 1}, {0, -170}, {120, 80});
  AddImage(*self, kBest);
  rv->imgKillByMySelf = &self->gameObject();
  rv->FillHeart = AddImage(*Pin(*box, "RVFillHeart", {0.5f, 0.5f}, {0, 40}, {300, 300}), kHeart);
  rv->FillHeart->fillMethod = FillMethod::Radial360;
  rv->TimeText = AddText(*Pin(*box, "RVTimeText", {0.5f, 0.5f}, {0, 40}, {300, 300}), "", 140, kLight,
                         TextAnchor::MiddleCenter);
  rv->btnRespawn = MakeButton(*box, "AcceptRVButton", {0.5f, 0}, {0, 200}, {560, 150}, kPlay, "Revenge");
  // The label is taken as the button's child 0, so it must stay the first child; setKilledBy
  // rewrites its text for each death.
  rv->txtRespawn = rv->btnRespawn->transform().GetChild(0)->gameObject().GetComponent<Text>();
  rv->btnDissmiss = MakeButton(*box, "DismissRVButton", {0.5f, 0}, {0, 50}, {400, 110}, kBarBack, "No, thanks");
  rv->btnRespawn->onClick.AddListener([] {
    if (GameManager* game = GameManager::api()) game->ChooseRevive(GameManager::ReviveChoice::Revive);
  });
  rv->btnDissmiss->onClick.AddListener([] {
    if (GameManager* game = GameManager::api()) game->ChooseRevive(GameManager::ReviveChoice::Decline);
  });
  rv->panel = &root->gameObject();
  root->gameObject().SetActive(false);
  return rv;
}

void RVPanel::setKilledBy(bool self, const std::string& killerName) {
  if (txtKilledBy) txtKilledBy->text = "Killed by: " + (self ? std::string("Yourself") : killerName);
  if (txtRespawn) txtRespawn->text = self ? "Respawn" : "Revenge";
}

void RVPanel::StartTimer(bool isKilledByMySelf) {
  if (imgKillByMySelf) imgKillByMySelf->SetActive(isKilledByMySelf);
  _currentTime = TimeToDisappear;
  _currentTimeReSpawn = timeToCantRespawn;
  if (FillHeart) FillHeart->fillAmount = 1;
  if (TimeText) TimeText->text = std::to_string(_currentTime);
  if (btnRespawn) btnRespawn->gameObject().SetActive(true);
  if (btnDissmiss) btnDissmiss->gameObject().SetActive(true);
  _startedAt = Clock::MonotonicSeconds();
}

void RVPanel::StopTimer() { _startedAt = -1; }

void RVPanel::Update() {
  if (_startedAt < 0 || TimeToDisappear <= 0) return;
  const double elapsed = Clock::MonotonicSeconds() - _startedAt;
  // With 5 seconds to run and 2 elapsed the fill is 1 - 2/5 = 0.6. The clamp keeps it at 0 when a
  // slow frame lands past the end.
  if (FillHeart) FillHeart->fillAmount = float(std::clamp(1.0 - elapsed / TimeToDisappear, 0.0, 1.0));
  // Whole seconds passed, one step at a time: a stalled frame still shows each number in turn
  // on the frames that follow, and the dismiss comes after the last one.
  const int passed = int(std::floor(elapsed));
  // The right side is the number of steps already taken. At 2.3 seconds passed is 2: with
  // _currentTime at 4 one step is done, so it drops to 3, and the next frame returns here because
  // 2 <= 2.
  if (passed <= TimeToDisappear - _currentTime) return;
  --_currentTime;
  --_currentTimeReSpawn;
  if (_currentTime <= 0) {
    // Cleared before the call, so IsCounting is already false while the game handles the
    // dismissal, and the next Update cannot dismiss again.
    _startedAt = -1;
    if (GameManager* game = GameManager::api()) game->DismissRewardedVideo();
    return;
  }
  if (TimeText) TimeText->text = std::to_string(_currentTime);
}
