/*
 * Runs the star rating dialog from the first tap to the store page or the feedback mail. show
 * resets the stars and wires them and the first three buttons; showStar then decides which button
 * is offered. The form's own buttons are wired only when thankForRating opens it. closeRatingPanel
 * removes the listeners again, so the panel has to be reopened through show rather than by
 * activating its object.
 */
#include "ui/RatingPanel.h"

#include "bots/NameManager.h"
#include "common/GameExtension.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "ui/AlertController.h"

namespace {
void Show(const Ref<Button>& b, bool shown) {
  if (b) b->gameObject().SetActive(shown);
}
// Replaces the listeners instead of adding one, so opening the panel or the form repeatedly still
// gives one call per press.
void OnClick(const Ref<Button>& b, std::function<void()> call) {
  if (!b) return;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(std::move(call));
}
}  // namespace

void RatingPanel::show() {
  if (homeSkinPreview) homeSkinPreview->SetActive(false);
  for (Ref<Toggle>& star : lstTogleStar)
    if (star) star->SetIsOnWithoutNotify(false);
  Show(btnThanks, false);
  Show(btnSubmit, false);
  Show(btnLater, true);
  if (panelNotHappy) panelNotHappy->SetActive(false);
  if (sendingObject) sendingObject->SetActive(false);
  WireStars();
  OnClick(btnLater, [this] { closeRatingPanel(); });
  OnClick(btnThanks, [this] { thankForRating(); });
  OnClick(btnSubmit, [this] { rateOnStore(); });
  gameObject().SetActive(true);
}

void RatingPanel::WireStars() {
  for (size_t i = 0; i < lstTogleStar.size(); ++i)
    if (lstTogleStar[i]) {
      lstTogleStar[i]->onValueChanged.RemoveAllListeners();
      // The toggle's new value is ignored: tapping a star that is already lit also selects it, and
      // showStar sets the whole row again. The index is captured by value because the loop
      // variable is gone by then.
      lstTogleStar[i]->onValueChanged.AddListener([this, i](bool) { showStar(int(i)); });
    }
}

// With five stars, index 2 lights stars 0 to 2, stores 3 and offers thanks; index 4 is the last
// and offers submit. The toggles are set without notifying, otherwise each change would call back
// into this method.
void RatingPanel::showStar(int index) {
  const int last = int(lstTogleStar.size()) - 1;
  for (int i = 0; i <= last; ++i)
    if (lstTogleStar[size_t(i)]) lstTogleStar[size_t(i)]->SetIsOnWithoutNotify(i <= index);
  Show(btnThanks, index < last);
  Show(btnSubmit, index >= last);
  Show(btnLater, false);
  numStarSelected = index + 1;
}

void RatingPanel::rateOnStore() {
  moveToStore();
  PlayerPrefs::SetInt("RatingMe", 1);
  closeRatingPanel();
}

void RatingPanel::moveToStore() {
  const std::string url = GameExtension::getStoreURL();
  if (!url.empty()) Services::Urls().OpenURL(url);
}

// The rating counts as given once the form opens, so closing it without sending a mail leaves
// "RatingMe" at 1.
void RatingPanel::thankForRating() {
  PlayerPrefs::SetInt("RatingMe", 1);
  if (panelNotHappy) panelNotHappy->SetActive(true);
  OnClick(btnSendMail, [this] { sendMailAndClose(); });
  OnClick(btnClose, [this] { closeRatingPanel(); });
}

MailMessage RatingPanel::Feedback() const {
  // The mail service strips control characters from the subject and caps its length.
  return {"[FeedBack Vantrel - " + std::to_string(numStarSelected) + "]" + NameManager::GetPlayerName(),
          inputMailContent ? inputMailContent->text() : std::string()};
}

void RatingPanel::sendMailAndClose() {
  if (sendingObject) sendingObject->SetActive(true);
  // Blocks a second press, which would start another coroutine and send the mail twice. The result
  // callback enables the button again.
  if (btnSendMail) btnSendMail->interactable = false;
  StartCoroutine(SendAfterDelay());
}

Routine RatingPanel::SendAfterDelay() {
  co_await WaitRealtime(kSendDelay);
  // The result may arrive after the panel is destroyed, so the callback holds a Ref and tests it
  // instead of capturing this. The alert's callback runs later still and tests it again.
  Ref<RatingPanel> self = this;
  // Feedback is read here, after the delay, so the mail carries the text and star count as they
  // are now.
  Services::Mail().Send(Feedback(), [self](MailResult result) {
    RatingPanel* panel = self.get();
    if (!panel) return;
    if (panel->sendingObject) panel->sendingObject->SetActive(false);
    if (panel->btnSendMail) panel->btnSendMail->interactable = true;
    AlertController* alert = AlertController::api();
    if (result == MailResult::Sent) {
      if (alert)
        alert->showAlert(kThanks, [self] {
          if (self) self->closeRatingPanel();
        });
      else
        panel->closeRatingPanel();
    } else if (alert) {
      alert->showAlert(kNotSent);  // the form stays open with its text
    }
  });
}

void RatingPanel::closeRatingPanel() {
  for (Ref<Toggle>& star : lstTogleStar)
    if (star) star->onValueChanged.RemoveAllListeners();
  for (const Ref<Button>* b : {&btnLater, &btnThanks, &btnSubmit, &btnSendMail, &btnClose})
    if (*b) (*b)->onClick.RemoveAllListeners();
  if (homeSkinPreview) homeSkinPreview->SetActive(true);
  // Kept for the next offer rather than destroyed: the panel is part of the hub's layout.
  gameObject().SetActive(false);
}
