// Startup: the steps of a launch that every program (desktop window, headless run, browser
// page) takes the same way, each with the platform's own back-end handed in.
#pragma once

#include <functional>
#include <memory>
#include <string>

class AudioDevice;
class HttpClient;

// The game's sounds on `device` (the sound card, or a null device clocked by the frames).
// Before the game scene is built: the game hands its stored sound settings to the service
// while the scene is built.
void InstallGameAudio(std::unique_ptr<AudioDevice> device);
// With a web server in settings.json, analytics go to its collector through a client made by
// `makeClient`; otherwise they stay local and no client is made.
void InstallGameAnalytics(const std::function<std::unique_ptr<HttpClient>()>& makeClient);
// A run that skips the tutorial plays as a returning player; nothing of it is stored, so a
// later run on the same data folder still offers it.
void SkipTutorial();
// The environment a launch asks for by name ("snow", "desert", "meadow"), kept across matches;
// an empty name leaves the game's own choice.
void ForceEnvironment(const std::string& name);
// The app's focus (a hidden window or page, an ad on top) to everything in the game that pauses
// or counts time away.
void ForwardFocus(bool focused);
