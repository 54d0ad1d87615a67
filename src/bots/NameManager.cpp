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
#include "platform/ui/RichText.h"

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

// A JSON value as the name list holds it: strings and plain values as text; a list or an
// object is no name (and is never printed: it may nest deep).
std::string TextOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_structured()) return "";
  return WriteJson(value);
}

// The bytes of a UTF-8 sequence starting with `lead` (1 for a stray continuation byte).
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}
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
  if (canFetch && !isRequested && DayExtension::isNewDay(kNewDayKey, false)) {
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

std::string NameManager::CleanName(std::string_view name) {
  // Tags first, until none is left (removing one may join the halves of another), then every
  // '<' and '>' that did not belong to a tag, so nothing the ranking draws can become one.
  std::string text(name.substr(0, 4 * kMaxNameBytes + 64));  // a bound on the work, not the result
  for (std::string stripped = RichText::Strip(text); stripped != text; stripped = RichText::Strip(text))
    text = std::move(stripped);
  std::string clean;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t length = SequenceLength(c);
    const bool complete = i + length <= text.size();
    // C0 and C1 controls (U+0080-U+009F is C2 80-9F), DEL, the separator, tag brackets.
    const bool control = c < 0x20 || c == 0x7F || (c == 0xC2 && complete && static_cast<unsigned char>(text[i + 1]) <= 0x9F);
    const bool dropped = control || c == ',' || c == '<' || c == '>' || !complete || (length == 1 && c >= 0x80);
    if (!dropped) {
      if (clean.size() + length > kMaxNameBytes) break;
      clean.append(text, i, length);
    }
    i += complete ? length : 1;
  }
  const size_t first = clean.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return clean.substr(first, clean.find_last_not_of(' ') - first + 1);
}

std::string NameManager::AddNames(std::string_view names) {
  std::string added;
  size_t count = 0, start = 0;
  while (start <= names.size() && count < kMaxFetchedNames) {
    const size_t comma = names.find(',', start);
    const size_t end = comma == std::string_view::npos ? names.size() : comma;
    const std::string name = CleanName(names.substr(start, end - start));
    if (!name.empty()) {
      if (!added.empty()) added += ',';
      added += name;
      ++count;
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (!added.empty()) {
    if (!defaultNameData.empty()) defaultNameData += ',';
    defaultNameData += added;
  }
  return added;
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
  if (_split.empty() || defaultNameData != _splitFrom) {
    _splitFrom = defaultNameData;
    _split = StringExtension::split(defaultNameData, ',');
  }
  return _split[size_t(Random::Range(0, int(_split.size())))];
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
    if (answer->body.empty()) {  // no names for this country: fetched all the same
      DayExtension::isNewDay(kNewDayKey, true);
      co_return;
    }
    const std::optional<Json> list = GameExtension::convertStringToJsonToList(answer->body);
    if (!list) {
      Log::Warning(kTag, "name answer is not a list: names unchanged");
      co_return;
    }
    std::string names;  // built in place: one copy per name, not of the whole list
    for (size_t i = 0; i < list->size() && i < kMaxFetchedNames; ++i) {
      const std::string name = CleanName(TextOf((*list)[i]));
      if (name.empty()) continue;
      if (!names.empty()) names += ',';
      names += name;
    }
    PlayerPrefs::SetString(kMoreNameKey, AddNames(names));
    _storedNamesAdded = true;  // they are what "moreName" now holds
  }
  DayExtension::isNewDay(kNewDayKey, true);  // fetched: not again today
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
