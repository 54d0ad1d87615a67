/*
 * Turns a video offer into a single yes-or-no callback. Watch asks the gate first and explains a
 * refusal itself; otherwise it passes the gate a handler that sorts the result into earned or not.
 */
#include "game/RewardedOffer.h"

#include "game/AnalyticsEvents.h"
#include "game/PopupVideoReward.h"
#include "platform/core/Log.h"
#include "ui/AlertController.h"

namespace RewardedOffer {
Texts TextsFor(ViewFor kind) {
  if (kind == ViewFor::DoubleRewardQuest) return {"Can't watch video right now!", "No internet connection"};
  return {"No rewards video now, Try again later", "No Internet connection"};
}

void Watch(ViewFor kind, std::function<void(bool earned)> done) {
  AnalyticsEvents::ViewAds(kind);
  PopupVideoReward* gate = PopupVideoReward::api();
  if (!gate || !gate->canViewAds(kind)) {
    const Texts texts = TextsFor(kind);
    // A missing gate counts as offline. Online, the same text covers both a wait still running and
    // a video not yet loaded.
    const std::string& why = gate && PopupVideoReward::connectedInternet ? texts.noVideoNow : texts.offline;
    if (AlertController* alert = AlertController::api()) alert->showAlert(why);
    else Log::Info("VIDEO", std::string(ToString(kind)) + ": " + why);
    return;
  }
  gate->showRewardedVideo(
      [kind, done = std::move(done)](VideoRewardCompletedResult result) {
        if (result == VideoRewardCompletedResult::Susscess) {
          if (done) done(true);
          return;
        }
        // Looked up again because the gate that started the video may be gone when the result
        // arrives.
        PopupVideoReward* gate = PopupVideoReward::api();
        if (!gate) {
          if (done) done(false);
          return;
        }
        gate->clearViewHistory(kind);
        gate->showAdsResultAlert(result, [done] {
          if (done) done(false);
        });
      },
      kind);
}
}  // namespace RewardedOffer
