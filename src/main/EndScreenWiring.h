// EndScreenWiring: what the end screen and the gallery need from outside the hub: the kept
// replays (the newest one, whether one is still kept) and a way to watch one. The window
// installs the replay launcher, which plays the replay in a window of its own
// (`vantrel --replay FILE`); headless runs and tests have none unless they set one.
#pragma once

#include <functional>
#include <string>

class UIManager;

namespace EndScreenWiring {
void WireEndScreen(UIManager& hub);  // on every game scene built
void SetReplayLauncher(std::function<void(const std::string& replayName)> launcher);
void LaunchReplayWindow(const std::string& replayName);  // the window's launcher
}  // namespace EndScreenWiring
