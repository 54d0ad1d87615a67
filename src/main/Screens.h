// Screens: every screen and panel the game can show, opened by name on the running game for
// a screenshot or a pixel test (`--screen NAME`).
#pragma once

#include <string>
#include <vector>

namespace Screens {
const std::vector<std::string>& Names();  // home, energy, settings, rating, feedback, consent, alert,
                                          // shop-car, shop-zone, shop-trail, shop-emoji, confirm,
                                          // video, revive, gift, replay, quests, quest-reward, daily,
                                          // maps, map-unlock, environment-unlock, endscreen (after a
                                          // short match, 2 s on), gallery (five photographs), tutorial,
                                          // daily-bonus
// Opens the named screen over the home screen; false for a name not in Names(). The consent
// panel is shown only for "consent" (a headless run otherwise plays as having accepted).
bool Open(const std::string& name);
void HideConsent();  // for headless runs: the panel goes without anything stored
}  // namespace Screens
