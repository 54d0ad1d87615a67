// BuildSettings: the addresses and identifiers a build of the game is made with. Nothing in
// the code names a host, a key or an identifier; main/ fills these from the build's
// configuration before the game scene loads. Empty means "not configured": the features that
// need a value log a line and do nothing.
//
// Secrets (the feedback mail password) never live here: they are read from the environment
// by the code that needs them, when it needs them.
#pragma once

#include <string>

struct BuildSettings {
  std::string productName = "Vantrel";   // shown as the reminder notification's title
  std::string applicationId;             // the identifier the app is installed under
  std::string storeHost;                 // host of the app store whose page the rating opens
  std::string webServerAddress;          // base address of the game's web server (remote settings, names, analytics)
  std::string connectivityProbeAddress;  // a reliably reachable page: answers mean the device is online
  std::string privacyPolicyAddress;      // the maker's privacy-policy page
  std::string adsAppId;                  // the game at the advertising platform
  std::string rewardedAdUnit;
  std::string interstitialAdUnit;
  std::string attributionDevKey;         // install attribution; treat as confidential, never log it
  std::string feedbackMailServer;        // SMTP host of the feedback mail
  std::string feedbackMailAccount;       // its login; the password comes from the environment
  std::string feedbackMailFrom;
  std::string feedbackMailTo;

  static BuildSettings& Current();  // the one set the game reads
};
