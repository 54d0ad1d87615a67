// HubLayout: the hub's widget tree on its canvas (1080 x 1920 reference units, y up) and the
// UIManager that drives it. Widget names are what tests find and press:
//   Home:     "PlayButton", "NameField", "BestBar", "BestScoreText", "CoinsCounter"
//   Game:     "Rank1" ... "Rank5" (each with "Score" and "Position" texts), "LocalPlayerRanking",
//             "GameScoreText" and "KillText" (on "GameBar"), "KillCombo" (with "ComboFill", "ComboText",
//             "ComboGodLike", "ComboIcon"), pop-ups named "Feedback"
//   GameOver: the end screen (EndScreenLayout.h); the gallery over home (GalleryLayout.h)
// The economy widgets of Home and the pop-ups over every screen come from PanelLayout.
// The HUD lets presses through to the joystick: only buttons and the name field take them.
#pragma once

class Scene;
class UIManager;

namespace HubLayout {
constexpr int kRankingRows = 5;
constexpr int kSortingOrder = 10;  // above the name labels' canvases

UIManager* Build(Scene& scene);  // the "UI" object: Canvas, UIManager, KillComboView
}  // namespace HubLayout
