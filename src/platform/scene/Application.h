// Application: what the game asks of the app driver that runs it, without knowing which one:
// the frame-rate cap and a request to quit. The desktop driver reads both every frame.
#pragma once

struct Application {
  static inline int targetFrameRate = 60;   // frames per second the window is capped at
  static inline bool quitRequested = false; // the player chose to leave (back key, consent refused)
  static void Quit() { quitRequested = true; }
};
