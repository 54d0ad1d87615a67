// ReplayStart: how a run starts, as its replay records it, and the launch a replay asks for.
// The headless run and the browser's stats run record the same starting state, so a seed
// starts the same match in both.
#pragma once

#include "main/LaunchOptions.h"
#include "replay/Replay.h"

// The seed, span, environment, map, autopilot and difficulty of the run `options` launches.
Replay StartOf(const LaunchOptions& options);
// The launch that plays `replay`: its starting state, with what the player asked of the run
// (headless, JSON, screenshot) kept from `asked`.
LaunchOptions OptionsOf(const Replay& replay, const LaunchOptions& asked);
