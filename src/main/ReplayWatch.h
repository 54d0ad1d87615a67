// ReplayWatch: a replay on screen. Shows the replay bar over the hub ("Replay 1×" and the keys)
// and, in the window, plays the recorded frames at the chosen speed with the camera following
// the chosen participant. The camera only moves for drawing: the match itself reads the
// gameplay camera (a bot's respawn looks at what the player sees), so it is put back before
// every step and the replay stays exact.
#pragma once

#include "main/LaunchOptions.h"

class DesktopApp;
class ReplayControls;
class ReplayPlayer;
class Scene;
class Text;

namespace ReplayWatch {
Text* ShowBar(const ReplayControls& controls);  // on the hub's canvas; none without a hub
void UpdateBar(Text* bar, const ReplayControls& controls);
// The flow the recorded run followed after each frame (screens, the match start), then the
// replay in the window until its last frame or until the window closes.
void PlayInWindow(DesktopApp& app, Scene& scene, ReplayPlayer& player, const LaunchOptions& options);
}  // namespace ReplayWatch
