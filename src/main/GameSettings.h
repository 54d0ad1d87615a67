// GameSettings: the addresses and identifiers a run is made with, read from settings.json in
// the app data folder when there is one (web server, store host, app id, country service).
// Nothing is built in: without the file every network feature stays off and nothing fails.
#pragma once

#include <string>

// Fills BuildSettings and BotSettings from the JSON object in `fileName` of the app data
// folder; a missing file changes nothing, a damaged one is logged and ignored.
void LoadGameSettings(const std::string& fileName = "settings.json");
