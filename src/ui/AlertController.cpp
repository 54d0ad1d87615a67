/*
 * Runs one modal alert at a time on a single set of scene widgets. The show functions describe an
 * alert as a Shown and pass it to Request, which opens it or queues it behind the open one. Open
 * fills the widgets, keeps the callbacks and wires the buttons; a press then goes through Answer,
 * closePanel or TouchOut, which hide the dialog and finish in OpenNext. isShowing decides between
 * opening and waiting, so it must be true exactly while an alert is open.
 */
#include "ui/AlertController.h"

#include "game/GameManager.h"
#include "looks/SkinIcons.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/InventoryManager.h"

namespace {
void Show(const Ref<Button>& b, bool shown) {
  if (b) b->gameObject().SetActive(shown);
}
// The OK button's first child holds its label; the label's first child is the video icon.
Text* OkLabel(Button* ok) {
  // Also used for the cancel button. The result is null for a missing button, one without
  // children, or a first child without a Text, so callers test it.
  if (!ok || ok->transform().childCount() == 0) return nullptr;
  return ok->transform().GetChild(0)->gameObject().GetComponent<Text>();
}

// A catalogue skin's picture by its picture name; none when no skin has it.
std::shared_ptr<Texture> SkinPicture(const std::string& icon) {
  const InventoryManager* inv = InventoryManager::instance;
  // Filled in by RecordOfIcon and read only when a record was found.
  ItemShopType kind{};
  const SkinRecord* record = inv ? inv->RecordOfIcon(icon, kind) : nullptr;
  return record ? SkinIcons::Of(kind, *record, SkinIcons::PlayerPaint()) : nullptr;
}
}  // namespace

void AlertController::Awake() {
  // The first controller to wake stays the accessor; a later one does not replace it.
  if (!_api) _api = this;
}

void AlertController::OnDestroy() {
  // Only the registered controller clears the accessor, so destroying a second one leaves api()
  // working.
  if (_api == this) _api = nullptr;
}

void AlertController::showAlert(const std::string& alertContent, Action ok, bool showCancel, Action cancel,
                                bool showAdsIcon) {
  Shown a;
  a.text = alertContent;
  a.cancel = showCancel;
  a.adsIcon = showAdsIcon;
  a.ok = std::move(ok);
  a.cancelAction = std::move(cancel);
  Request(std::move(a));
}

void AlertController::showAlertCelebrate(const std::string& alertContent, bool hasItemPicture, bool isPlaySound,
                                         Action ok, bool showCancel, const std::string& textOk,
                                         const std::string& itemIcon) {
  Shown a;
  a.text = alertContent;
  a.celebrate = true;
  a.itemPicture = hasItemPicture;
  a.itemIcon = itemIcon;
  a.sound = isPlaySound;
  // Here showCancel shows the plain close button, not cancel. As a.cancel stays false, a touch
  // outside counts as OK.
  a.close = showCancel;
  a.okText = textOk;
  // Any label other than exactly "OK" brings the video icon with it.
  a.adsIcon = textOk != "OK";
  a.ok = std::move(ok);
  Request(std::move(a));
}

void AlertController::showAlertOptional(const std::string& alertContent, Action ok, const std::string& okText,
                                        bool showCancel, const std::string& cancelText, Action cancel,
                                        bool showNonAction, bool showAdsIcon) {
  Shown a;
  a.text = alertContent;
  a.okText = okText;
  a.cancel = showCancel;
  a.cancelText = cancelText;
  a.close = showNonAction;
  a.adsIcon = showAdsIcon;
  a.sound = true;
  // With only one of the two buttons shown, a touch outside still answers: as cancel if that is
  // the one, as OK if it is the close button.
  a.touchOutOnlyCloses = showCancel && showNonAction;
  a.ok = std::move(ok);
  a.cancelAction = std::move(cancel);
  Request(std::move(a));
}

// The text is Vietnamese for "this feature is not open yet"; the alert has just OK and no
// callback.
void AlertController::showNoneActiveFeature() { showAlert("Tính năng này hiện chưa mở"); }

void AlertController::Request(Shown alert) {
  if (isShowing) {
    _queue.push_back(std::move(alert));
    return;
  }
  Open(std::move(alert));
}

void AlertController::Open(Shown a) {
  isShowing = true;
  if (txtContent) txtContent->text = a.text;
  callBackOk = std::move(a.ok);
  callBackCancel = std::move(a.cancelAction);
  _touchOutCancels = a.cancel;
  _touchOutOnlyCloses = a.touchOutOnlyCloses;
  if (Text* label = OkLabel(btnOk.get())) {
    label->text = a.okText;
    if (label->transform().childCount() > 0) label->transform().GetChild(0)->gameObject().SetActive(a.adsIcon);
  }
  if (btnCancel) {
    Show(btnCancel, a.cancel);
    if (Text* label = OkLabel(btnCancel.get())) label->text = a.cancelText;
  }
  Show(btnCancel2, a.close);
  if (celebrateEff) celebrateEff->SetActive(a.celebrate);
  if (imgItemIcon) {
    // A picture asked for without a name leaves the texture the image already has and simply shows
    // it.
    if (a.itemPicture && !a.itemIcon.empty()) {
      if (auto picture = SkinPicture(a.itemIcon)) {
        imgItemIcon->texture = std::move(picture);
      } else {  // no picture rather than an earlier alert's
        Log::Warning("ALERT", "no skin has the picture '" + a.itemIcon + "'");
        a.itemPicture = false;
      }
    }
    imgItemIcon->gameObject().SetActive(a.itemPicture);
  }
  if (a.sound)
    if (GameManager* game = GameManager::api()) game->PlaySound("celebrate");
  // Handlers are set anew for each alert: the buttons never hold an earlier alert's calls.
  if (btnOk) {
    btnOk->onClick.RemoveAllListeners();
    btnOk->onClick.AddListener([this] { Answer(true); });
  }
  if (btnCancel) {
    btnCancel->onClick.RemoveAllListeners();
    btnCancel->onClick.AddListener([this] { Answer(false); });
  }
  if (btnCancel2) {
    btnCancel2->onClick.RemoveAllListeners();
    btnCancel2->onClick.AddListener([this] { closePanel(); });
  }
  if (btnTouchOut) {
    btnTouchOut->onClick.RemoveAllListeners();
    btnTouchOut->onClick.AddListener([this] { TouchOut(); });
  }
  // Shown last, when text, buttons and picture already belong to this alert.
  if (dialog) dialog->SetActive(true);
  Log::Info("ALERT", "--------------------show Alert: " + a.text);
}

void AlertController::Hide() {
  if (GameManager* game = GameManager::api()) game->playSoundClick();
  isShowing = false;
  // Without listeners, a further press on the closing dialog cannot answer a second time.
  for (const Ref<Button>* b : {&btnOk, &btnCancel, &btnCancel2, &btnTouchOut})
    if (*b) (*b)->onClick.RemoveAllListeners();
  if (dialog) dialog->SetActive(false);
}

void AlertController::closePanel() {
  Hide();
  // Both callbacks are dropped unrun, so nothing they captured outlives the alert.
  callBackOk = callBackCancel = {};
  OpenNext();
}

void AlertController::Answer(bool ok) {
  // Moved to a local first: the call may ask for a new alert, whose Open overwrites both members.
  // Hide also comes before the call, so that such an alert finds isShowing false and opens instead
  // of queueing.
  Action call = ok ? std::move(callBackOk) : std::move(callBackCancel);
  callBackOk = callBackCancel = {};
  Hide();
  if (call) call();
  OpenNext();  // after the call: an alert it asks for opens first
}

void AlertController::TouchOut() {
  if (_touchOutOnlyCloses)
    closePanel();
  else
    Answer(!_touchOutCancels);
}

void AlertController::OpenNext() {
  // The callback may have opened an alert itself. If B is queued and A's OK asks for C, C is
  // showing here and B waits until C is closed.
  if (isShowing || _queue.empty()) return;
  Shown next = std::move(_queue.front());
  _queue.pop_front();
  Open(std::move(next));
}
