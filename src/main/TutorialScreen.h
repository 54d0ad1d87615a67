// TutorialScreen: the tutorial as `--screen tutorial` shows it: started as on a first launch,
// then tapped on (through the input layer, as a finger would) up to its first slide, where the
// game is frozen, the instruction typed and the hint moving.
#pragma once

class Scene;

namespace TutorialScreen {
bool Open(Scene& scene);  // false when the scene has no tutorial
}  // namespace TutorialScreen
