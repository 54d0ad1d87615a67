// RatingPanel: asks for stars. The last star offers the store page (submit); fewer stars
// offer the feedback form (thanks), whose text goes out as a mail through the mail service.
// Either path stores "RatingMe" = 1. The thank-you alert follows a mail that was sent; a
// mail that could not be sent gets an alert of its own.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

class Button;
class GameObject;
class InputField;
class Toggle;
struct MailMessage;

class RatingPanel : public Component {
public:
  static constexpr float kSendDelay = 0.5f;  // seconds the busy indicator shows before sending
  static constexpr const char* kThanks = "Thanks for your feedback, Have a good time";
  static constexpr const char* kNotSent = "Your feedback could not be sent. Please try again later";

  std::vector<Ref<Toggle>> lstTogleStar;
  Ref<Button> btnLater, btnThanks, btnSubmit, btnSendMail, btnClose;
  Ref<GameObject> panelNotHappy, sendingObject, homeSkinPreview;
  Ref<InputField> inputMailContent;
  int numStarSelected = 0;  // 1-based

  void show();
  void showStar(int index);
  void rateOnStore();
  void thankForRating();
  void sendMailAndClose();
  void closeRatingPanel();
  void moveToStore();
  MailMessage Feedback() const;  // the mail the form sends now

private:
  void WireStars();
  Routine SendAfterDelay();
  std::vector<int> _starHandlers;
};
