// HouseAds: the game's own advertising platform where no ad network reaches. Make builds the
// simulated platform from the "houseAds" object of settings.json:
//   {"fill": false}        every request fails to load ("no fill": a player who wants no ads)
//   {"loadSeconds": 20}    a request takes that long to load (a slow network)
// HouseAdsPresenter draws the platform's screen each frame with the hub's HouseVideo and
// hands the platform's focus changes to the game, as a device's ad would take focus.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/services/SimulatedAdsService.h"

namespace HouseAds {
std::unique_ptr<SimulatedAdsService> Make(bool desktop, const std::string& fileName = "settings.json");
}

class HouseAdsPresenter : public Component {
public:
  void Awake() override;
  void Update() override;

private:
  bool _wasShowing = false;
};
