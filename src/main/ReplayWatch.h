// ReplayWatch: a replay on screen. Shows the replay bar over the hub ("Replay 1×" and the keys)
// and, in the window, plays the recorded frames at the chosen speed with the camera following
// the chosen participant. The camera only moves for drawing: the match itself reads the
// gameplay camera (a bot's respawn looks at what the player sees), so it is put back before
// every step and the replay stays exact.
#pragma once

#include <functional>

#include "main/LaunchOptions.h"

class DesktopApp;
class ReplayControls;
class ReplayPlayer;
class Scene;
class Text;
struct PointerEvent;

namespace ReplayWatch {
// On the hub's canvas; none without a hub. `keys`: the keys line (the window's by default).
Text* ShowBar(const ReplayControls& controls, const char* keys = nullptr);
void UpdateBar(Text* bar, const ReplayControls& controls);
// The flow the recorded run followed after each frame (screens, the match start), then the
// replay in the window until its last frame or until the window closes.
void PlayInWindow(DesktopApp& app, Scene& scene, ReplayPlayer& player, const LaunchOptions& options);
// What PlayInWindow does each shown frame, for a frame loop of the caller's (the page's): steps
// the frames owed for `shownSeconds` of real time at the chosen speed, then draws; false once
// the last frame was played. Presses reach the game no more (`onPress`, when set, sees them).
// `keys` as for ShowBar. The scene's RenderSystem draws only when this does.
std::function<bool(float shownSeconds)> ShownFrames(Scene& scene, ReplayPlayer& player, const LaunchOptions& options,
                                                    const char* keys = nullptr,
                                                    std::function<void(const PointerEvent&)> onPress = {});
}  // namespace ReplayWatch
