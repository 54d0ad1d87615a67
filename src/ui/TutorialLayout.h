// TutorialLayout: the first-launch tutorial's widgets, built hidden into the hub's top group
// under the alert (the skip question shows over them). Names are what tests find and press:
//   "Tutorial" (the IntroController), "TutorialOverlay" with "TutorialNextStep" (covers the
//   screen), "TutorialTextPanel" ("TutorialText"), "TutorialHint" ("Hand"), "TutorialSkip".
#pragma once

class IntroController;
class RectTransform;

namespace TutorialLayout {
IntroController* Build(RectTransform& top);
}  // namespace TutorialLayout
