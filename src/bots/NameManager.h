// NameManager: display names. Bots draw from the nickname list (content/nicknames.txt), which
// grows once a day with names fetched from the game's web server; the player's own name lives
// in the preference store, is made up on first use ("Player" and 3 or 4 digits) and is sent to
// the server at the next match start after it changes.
//
// - The first instance initialises the shared list; a later one removes itself at once.
// - Network: the country service's "/json/" (tried twice), then the web server's
//   "/api/get_name.php" (once); "/api/insert_name.php" takes the player's name (once, not
//   retried). Addresses come from BotSettings and BuildSettings; the requests go through
//   `http`, which the composition root sets and polls once a frame. While either is missing
//   nothing is requested and the names stored from the last fetch serve. Every failure is
//   silent (a "NAMES" log line): the game keeps the names it has. The day of the fetch is
//   stored only once the names came, so a failed fetch is tried again at the next start.
// - Names from the server are cleaned before anyone shows them (CleanName): no control
//   characters, no colour tags (the ranking draws tags: a server could recolour or hide
//   names), no "," (the list's separator), at most kMaxNameBytes; at most kMaxFetchedNames
//   are taken. The list is split into names once each time it changes, not once per bot.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/scene/Component.h"

class NameManager : public Component {
public:
  static NameManager* Instance;
  static inline const std::string PLAYER_PREFS_PLAYER_NAME = "PLAYER_PREFS_PLAYER_NAME";
  static inline const std::string kCountryKey = "player_country";  // last country text
  static inline const std::string kMoreNameKey = "moreName";       // fetched names, ","-joined
  static inline const std::string kNewDayKey = "newDayGetName";    // day of the last fetch
  static inline HttpClient* http = nullptr;  // none: no requests
  static constexpr size_t kMaxFetchedNames = 2000;
  static constexpr size_t kMaxNameBytes = 24;  // UTF-8 bytes; never cut inside a character

  void Awake() override;
  void OnDestroy() override;  // cancels what it still waits for

  static std::string GetPlayerName();  // stored name, or a new "Player1234" stored now
  void SetPlayerName(const std::string& name);
  std::string GetRandomName() const;   // any entry of the nickname list
  // Sends the player's name when it changed since the last submission and a country is known.
  void checkAndSubmitUserName();

  Routine getNameConfig();   // the daily fetch: country, then names
  Routine submitUserName();  // one POST of country and name

  // Shared by the whole run, like the list itself.
  static inline std::string defaultNameData;
  static inline std::string countryString;
  static inline bool isRequested = false;
  bool isChangedName = false;

  static void ResetSharedNames();  // the built-in list again, nothing fetched: as at start-up
  // A name from outside as it may be shown: tags, control characters and "," removed, spaces
  // trimmed, cut to kMaxNameBytes; empty when nothing is left.
  static std::string CleanName(std::string_view name);

private:
  // Sends `request` and waits for its answer, which lands in `answer`.
  Routine Request(HttpRequest request, std::shared_ptr<HttpResponse> answer);
  // Cleans the ","-joined `names` (at most kMaxFetchedNames) and appends them to the list with
  // ","; returns what was appended.
  static std::string AddNames(std::string_view names);

  static inline bool _storedNamesAdded = false;  // "moreName" joins the list once a run
  static inline std::string _splitFrom;                // the list text `_split` was made from
  static inline std::vector<std::string> _split;      // its names
  std::vector<HttpRequestId> _sent;
};
