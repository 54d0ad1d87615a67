#include "bots/BotRoster.h"

#include "common/FileExtentsion.h"
#include "common/StringExtension.h"
#include "match/Player.h"
#include "match/Zone.h"
#include "platform/core/Content.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {
constexpr const char* kTag = "BOTS";
constexpr const char* kShippedFile = "defaultBotData.txt";

bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }
}  // namespace

BotRoster::BotRoster() {
  if (auto shipped = ContentFile(kShippedFile)) defaultBotData = std::string(*shipped);
  else Log::Warning(kTag, std::string("content/") + kShippedFile + " is missing: bots start with circles");
}

std::vector<ZoneData> BotRoster::ParseBotData(std::string_view text) {
  std::vector<ZoneData> records;
  if (IsBlank(text)) return records;
  size_t start = 0, index = 0;
  while (start <= text.size()) {
    const size_t at = text.find('$', start);
    const std::string_view piece = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    std::string why;
    if (auto record = ZoneData::Parse(piece, &why)) records.push_back(std::move(*record));
    else Log::Warning(kTag, "bot record " + std::to_string(index) + " skipped: " + why);
    ++index;
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return records;
}

std::string BotRoster::FormatBotData(const std::vector<ZoneData>& records) {
  std::string text;
  for (const ZoneData& record : records) text = StringExtension::addStringChar(text, record.ToText(), "$");
  return text;
}

void BotRoster::loadBotdata() {
  lstBotData.clear();
  const std::optional<std::string> saved = FileExtentsion::readFile(kFileName);
  if (saved && !IsBlank(*saved)) {
    lstBotData = ParseBotData(*saved);
    if (!lstBotData.empty()) return;
    Log::Warning(kTag, kFileName + " holds no readable record: the shipped records are used");
  }
  lstBotData = ParseBotData(defaultBotData);
}

std::optional<ZoneData> BotRoster::getRandomBotData() {
  if (lstBotData.empty()) return std::nullopt;
  const size_t index = size_t(Random::Range(0, int(lstBotData.size())));
  ZoneData record = std::move(lstBotData[index]);
  lstBotData.erase(lstBotData.begin() + std::ptrdiff_t(index));
  return record;
}

void BotRoster::saveBotData(bool& isFirstTimeIntro, const std::vector<Player*>& participants) {
  if (isFirstTimeIntro) {
    isFirstTimeIntro = false;
    return;
  }
  std::vector<ZoneData> records;
  for (const Player* p : participants) {
    if (!p || !p->IsIA) continue;
    Zone* zone = p->PlayerZone();
    // An empty outline would write a record that no reader accepts.
    if (!zone || zone->GetPoints().empty()) continue;
    records.emplace_back(zone->Radius, zone->Offset, zone->GetPoints());
  }
  WriteBotData(FormatBotData(records));
}

bool BotRoster::WriteBotData(const std::string& text) {
  if (text.size() <= kMinSavedLength) return false;
  return FileExtentsion::writeFile(kFileName, text, true);
}
