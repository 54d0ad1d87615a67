#include "bots/NameManager.h"

#include "bots/BotSettings.h"
#include "common/BuildSettings.h"
#include "common/DayExtension.h"
#include "common/GameExtension.h"
#include "common/StringExtension.h"
#include "platform/core/Content.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/net/Url.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PlayerPrefs.h"

NameManager* NameManager::Instance = nullptr;

namespace {
constexpr const char* kTag = "NAMES";
constexpr int kCountryTries = 2;

std::string BuiltInNames() {
  auto text = ContentFile("nicknames.txt");
  if (!text || text->empty()) {
    Log::Warning(kTag, "content/nicknames.txt is missing: bots are called Player");
    return "Player";
  }
  std::string names(*text);
  while (!names.empty() && (names.back() == '\n' || names.back() == '\r')) names.pop_back();
  return names;
}

const std::string& CountryService() { return BotSettings::Current().countryServiceAddress; }
const std::string& WebServer() { return BuildSettings::Current().webServerAddress; }

// A JSON value as the name list holds it: strings as they are, anything else as JSON text.
std::string TextOf(const Json& value) { return value.is_string() ? value.get<std::string>() : WriteJson(value); }
}  // namespace

void NameManager::Awake() {
  if (Instance && Instance != this) {
    // Only this component goes: it shares its object with the other managers.
    scene().Destroy(this);
    return;
  }
  Instance = this;
  if (defaultNameData.empty()) defaultNameData = BuiltInNames();
  countryString = PlayerPrefs::GetString(kCountryKey, "");

  const bool canFetch = http && !CountryService().empty() && !WebServer().empty();
  if (canFetch && !isRequested && DayExtension::isNewDay(kNewDayKey, true)) {
    isRequested = true;
    StartCoroutine(getNameConfig());
    return;
  }
  // Other days (or no network set up): the names of the last fetch, once a run.
  if (!_storedNamesAdded) {
    _storedNamesAdded = true;
    AddNames(PlayerPrefs::GetString(kMoreNameKey, ""));
  }
}

void NameManager::OnDestroy() {
  if (http)
    for (HttpRequestId id : _sent) http->Cancel(id);
  _sent.clear();
  if (Instance == this) Instance = nullptr;
}

void NameManager::ResetSharedNames() {
  defaultNameData = BuiltInNames();
  countryString.clear();
  isRequested = false;
  _storedNamesAdded = false;
}

void NameManager::AddNames(const std::string& names) {
  defaultNameData = StringExtension::addStringChar(defaultNameData, names, ",");
}

std::string NameManager::GetPlayerName() {
  if (PlayerPrefs::HasKey(PLAYER_PREFS_PLAYER_NAME)) return PlayerPrefs::GetString(PLAYER_PREFS_PLAYER_NAME);
  const int extraDigits = Random::Range(2, 4);  // 2 or 3 digits after the first
  std::string name = "Player" + std::to_string(Random::Range(1, 10));
  for (int i = 0; i < extraDigits; ++i) name += std::to_string(Random::Range(0, 10));
  PlayerPrefs::SetString(PLAYER_PREFS_PLAYER_NAME, name);
  return name;
}

void NameManager::SetPlayerName(const std::string& name) {
  isChangedName = GetPlayerName() != name;
  PlayerPrefs::SetString(PLAYER_PREFS_PLAYER_NAME, name);
}

std::string NameManager::GetRandomName() const {
  // Split on each call: the list only changes once a day, and bots are named rarely.
  std::vector<std::string_view> names;
  std::string_view all = defaultNameData;
  size_t start = 0;
  while (start <= all.size()) {
    const size_t comma = all.find(',', start);
    const size_t end = comma == std::string_view::npos ? all.size() : comma;
    names.push_back(all.substr(start, end - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return std::string(names[size_t(Random::Range(0, int(names.size())))]);
}

Routine NameManager::Request(HttpRequest request, std::shared_ptr<HttpResponse> answer) {
  if (!http) {
    *answer = HttpResponse::Failed(HttpFailure::Other, "no HTTP client");
    co_return;
  }
  auto done = std::make_shared<bool>(false);
  _sent.push_back(http->Send(std::move(request), [answer, done](const HttpResponse& r) {
    *answer = r;
    *done = true;
  }));
  // Named, not a temporary in the co_await: g++ 12 destroys a lambda temporary there twice,
  // and this one holds a shared pointer.
  std::function<bool()> answered = [done] { return *done; };
  co_await WaitUntil(answered);
}

Routine NameManager::getNameConfig() {
  if (CountryService().empty() || WebServer().empty()) {
    Log::Info(kTag, "no name service address set: the built-in names serve");
    co_return;
  }

  auto answer = std::make_shared<HttpResponse>();
  {  // the country, which the server groups names by
    HttpRequest get;
    get.url = Url::Join(CountryService(), "/json/");
    for (int attempt = 0; attempt < kCountryTries; ++attempt) {
      co_await Request(get, answer);
      if (answer->Succeeded()) break;
      Log::Warning(kTag, "country request failed: " + answer->error);
    }
    if (!answer->Succeeded()) co_return;
    const std::optional<Json> doc = GameExtension::convertStringToJson(answer->body);
    if (!doc || !doc->contains("country") || (*doc)["country"].is_null()) {
      Log::Warning(kTag, "country answer is not an object with a country: kept \"" + countryString + "\"");
      co_return;
    }
    countryString = TextOf((*doc)["country"]);
    PlayerPrefs::SetString(kCountryKey, countryString);
  }

  {  // the names of players from that country
    HttpRequest post;
    post.method = HttpMethod::PostForm;
    post.url = Url::Join(WebServer(), "/api/get_name.php");
    post.fields = {{"country", countryString}};
    co_await Request(post, answer);
    if (!answer->Succeeded()) {
      Log::Warning(kTag, "name request failed: " + answer->error);
      co_return;
    }
    if (answer->body.empty()) co_return;
    const std::optional<Json> list = GameExtension::convertStringToJsonToList(answer->body);
    if (!list) {
      Log::Warning(kTag, "name answer is not a list: names unchanged");
      co_return;
    }
    std::string names;
    for (const Json& entry : *list) names = StringExtension::addStringChar(names, TextOf(entry), ",");
    PlayerPrefs::SetString(kMoreNameKey, names);
    AddNames(names);
    _storedNamesAdded = true;  // they are what "moreName" now holds
  }
}

void NameManager::checkAndSubmitUserName() {
  if (!isChangedName || countryString.empty()) return;
  isChangedName = false;
  StartCoroutine(submitUserName());
}

Routine NameManager::submitUserName() {
  if (WebServer().empty()) co_return;
  HttpRequest post;
  post.method = HttpMethod::PostForm;
  post.url = Url::Join(WebServer(), "/api/insert_name.php");
  post.fields = {{"country", countryString}, {"name", GetPlayerName()}};
  auto answer = std::make_shared<HttpResponse>();
  co_await Request(post, answer);
  if (!answer->Succeeded()) Log::Warning(kTag, "name submission failed: " + answer->error);
}
