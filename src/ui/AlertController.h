// AlertController: the modal alert of the game (static accessor api): a dialog with a text,
// OK, an optional cancel and plain close button, over a dimmed area that answers a touch.
//
// - OK closes, then runs callBackOk; cancel closes, then runs callBackCancel. A touch outside
//   the dialog acts as cancel when cancel is shown, as OK otherwise; an optional alert with
//   both cancel and the plain close button shown only closes on it.
// - An alert asked for while one is open waits in a queue and opens when the open one is
//   answered: the open alert keeps its own text and callbacks.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class Text;
class UIImage;
class GameObject;

class AlertController : public Component {
public:
  using Action = std::function<void()>;
  static AlertController* api() { return _api; }

  // Scene references
  Ref<GameObject> dialog;          // the whole alert (dim area and dialog), shown while open
  Ref<Button> btnOk, btnCancel, btnCancel2, btnTouchOut;
  Ref<Text> txtContent;
  Ref<GameObject> celebrateEff;
  Ref<UIImage> imgItemIcon;

  bool isShowing = false;
  Action callBackOk, callBackCancel;

  void showAlert(const std::string& alertContent, Action callBackOk = {}, bool showCancel = false,
                 Action callBackCancel = {}, bool showAdsIcon = false);
  // itemIcon: the picture name of a catalogue skin (what unLockRandomItem answers), drawn in
  // the item picture when it is shown.
  void showAlertCelebrate(const std::string& alertContent, bool hasItemPicture, bool isPlaySound, Action callBackOk,
                          bool showCancel, const std::string& textOk, const std::string& itemIcon = {});
  void showAlertOptional(const std::string& alertContent, Action callBackOk, const std::string& okText,
                         bool showCancel, const std::string& cancelText, Action callBackCancel, bool showNonAction,
                         bool showAdsIcon);
  void showNoneActiveFeature();
  void closePanel();   // closes without a callback; a queued alert opens next
  size_t queued() const { return _queue.size(); }

  void Awake() override;
  void OnDestroy() override;

private:
  struct Shown {  // what the open alert shows
    std::string text;
    std::string okText = "OK", cancelText = "Cancel";
    std::string itemIcon;  // a skin's picture name
    bool cancel = false, close = false, adsIcon = false, celebrate = false, itemPicture = false, sound = false;
    bool touchOutOnlyCloses = false;
    Action ok, cancelAction;
  };
  void Request(Shown alert);
  void Open(Shown alert);
  void Hide();
  void Answer(bool ok);   // OK or cancel pressed
  void TouchOut();
  void OpenNext();

  static inline AlertController* _api = nullptr;
  std::deque<Shown> _queue;
  bool _touchOutCancels = false, _touchOutOnlyCloses = false;
};
