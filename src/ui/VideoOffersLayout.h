// VideoOffersLayout: the home screen's two video offers, beside the lives:
//   "EnergyVideoButton" (badge "EnergyVideoBadge", countdown "EnergyVideoCountdown") and
//   "GiftButton" (badge "GiftBadge", big-gift mark "GiftBig", countdown "GiftCountdown").
#pragma once

class GameManager;
class Canvas;
class RectTransform;

namespace VideoOffersLayout {
void Build(RectTransform& home);
void Wire(GameManager& game, Canvas& canvas);  // the game controller's references to them
}  // namespace VideoOffersLayout
