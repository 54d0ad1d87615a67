// PanelLayout: the home screen's economy widgets and the pop-ups over every screen, on the
// hub's canvas. Names are what tests find and press:
//   Home:   "EnergyButton" (with "txtHomeLifeCount"), "LifeCountdown" (its text
//           "LifeCountdownText"), "ShopTile"/"ShopBadge", "DailyTile"/"DailyBadge",
//           "SettingsBar": "SettingsButton" (gear "Gear"), "SettingsPanel" with
//           "VibrationButton", "SoundButton", "MusicButton" (each with "On" and "Off")
//   Top:    "EnergyPopup" ("EnergyPlus", "EnergyMinus", "EnergyAmount", "EnergyPrice",
//           "EnergyBuy", "EnergyCancel", "EnergyClose"), "RatingPanel" ("Star1" ... "Star5",
//           "RatingLater", "RatingThanks", "RatingSubmit", "FeedbackForm" with "FeedbackText",
//           "FeedbackSend", "FeedbackClose", "FeedbackSending"), "ConsentPanel"
//           ("ConsentAccept", "ConsentDecline", "ConsentPolicy"), "Alert" ("AlertTouchOut",
//           "AlertDialog", "AlertText", "AlertOk", "AlertCancel", "AlertClose")
#pragma once

class RectTransform;
class UIManager;

namespace PanelLayout {
constexpr int kStars = 5;

void BuildHome(RectTransform& home, UIManager& hub);  // into the Home group
void BuildTop(RectTransform& canvas, UIManager& hub); // the "Top" group, above every screen
}  // namespace PanelLayout
