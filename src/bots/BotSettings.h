// BotSettings: where the bots' name data comes from, beside BuildSettings (whose
// webServerAddress is the game's web server for the name service). Empty means not
// configured: no request is made and the built-in names serve. main/ fills it from the
// build's configuration before the game scene loads.
#pragma once

#include <string>

struct BotSettings {
  std::string countryServiceAddress;  // base address of the IP-geolocation service ("/json/" is asked)

  static BotSettings& Current();  // the one set the game reads
};
