// HeadlessMatch: a match without a window. Starts a match as soon as the game is up (with the
// autopilot steering the human when asked), steps fixed frames and prints the summary: the
// ranking, the human's result and the counts of the run.
#pragma once

#include "main/LaunchOptions.h"

class Scene;

int RunHeadlessMatch(Scene& scene, const LaunchOptions& options);
