// LoadingLayout: the loading scene: a canvas with the title, the progress bar
// ("imgFillChangeScene") and the runner riding on it ("imgIORunning").
#pragma once

class ChangeToMainScene;
class Scene;

namespace LoadingLayout {
ChangeToMainScene* Build(Scene& scene);
}
