/*
 * Turns "$"-separated text into checked zone records, hands them out at random and writes new ones
 * from the bots' zones at the end of a match. loadBotdata has to run before getRandomBotData,
 * since it fills the list and resets the record of what was drawn. Each draw removes its record
 * from the list and notes the place it was loaded at, which DrawnRecordsText uses to rebuild a
 * text with the same number of records. Saving goes straight to the file and leaves the list in
 * memory as it is.
 */
#include "bots/BotRoster.h"

#include "common/FileExtentsion.h"
#include "common/StringExtension.h"
#include "match/Player.h"
#include "match/Playground.h"
#include "match/Zone.h"
#include "platform/core/Content.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {
constexpr const char* kTag = "BOTS";
constexpr const char* kShippedFile = "defaultBotData.txt";

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr float kArenaMargin = 5.0f;  // arena units a record may reach past the ground's bounds

bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }
}  // namespace

BotRoster::BotRoster() {
  if (auto shipped = ContentFile(kShippedFile)) defaultBotData = std::string(*shipped);
  else Log::Warning(kTag, std::string("content/") + kShippedFile + " is missing: bots start with circles");
}

std::vector<ZoneData> BotRoster::ParseBotData(std::string_view text) {
  std::vector<ZoneData> records;
  // Stripped before the blank test, so a text holding only the mark gives no records and no skip
  // warning.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (IsBlank(text)) return records;
  size_t start = 0, index = 0, skipped = 0;
  // The bound includes text.size(), so a text ending in "$" still yields a last, empty piece,
  // which is parsed and counted like the others.
  while (start <= text.size()) {
    const size_t at = text.find('$', start);
    const std::string_view piece = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    std::string why;
    std::optional<ZoneData> record = ZoneData::Parse(piece, &why);
    if (record && record->Check(&why)) {
      records.push_back(std::move(*record));
    } else if (++skipped <= kLoggedSkips) {
      // The reason only: the record's own text may be anything, of any length.
      Log::Warning(kTag, "bot record " + std::to_string(index) + " skipped: " + why);
    }
    ++index;
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  // With 8 skipped out of 20, five have their own line and this one reports 3 more, "8 of 20 in
  // all".
  if (skipped > kLoggedSkips)
    Log::Warning(kTag, std::to_string(skipped - kLoggedSkips) + " more bot records skipped (" + std::to_string(skipped) +
                           " of " + std::to_string(index) + " in all)");
  return records;
}

std::string BotRoster::FormatBotData(const std::vector<ZoneData>& records) {
  std::string text;
  for (const ZoneData& record : records) text = StringExtension::addStringChar(text, record.ToText(), "$");
  return text;
}

void BotRoster::loadBotdata() {
  lstBotData.clear();
  _fromFile = false;
  const std::optional<std::string> saved = FileExtentsion::readFile(kFileName);
  if (saved && !IsBlank(*saved)) {
    lstBotData = ParseBotData(*saved);
    _fromFile = !lstBotData.empty();
    if (!_fromFile) Log::Warning(kTag, kFileName + " holds no readable record: the shipped records are used");
  }
  if (!_fromFile) lstBotData = ParseBotData(defaultBotData);
  _loaded = lstBotData.size();
  // Starts as 0, 1, 2 and so on, parallel to lstBotData; both must lose the same index on a draw.
  _origin.resize(_loaded);
  for (size_t i = 0; i < _loaded; ++i) _origin[i] = uint32_t(i);
  _drawn.clear();
}

std::string BotRoster::DrawnRecordsText() const {
  if (!_fromFile) return {};
  // The smallest record a bot may wear: a unit triangle at the centre.
  static const ZoneData kStandIn(1, {0, 0}, {{0, 0}, {1, 0}, {0, 1}});
  // Keeps the loaded length, because the random index in getRandomBotData depends on the list's
  // size.
  std::vector<ZoneData> records(_loaded, kStandIn);
  for (const auto& [place, record] : _drawn) records[place] = record;
  return FormatBotData(records);
}

std::optional<ZoneData> BotRoster::getRandomBotData() {
  while (!lstBotData.empty()) {
    const size_t index = size_t(Random::Range(0, int(lstBotData.size())));
    // Must be read before the erase below, which changes the list's size.
    const bool tracked = _origin.size() == lstBotData.size();  // the list is as loadBotdata left it
    ZoneData record = std::move(lstBotData[index]);
    lstBotData.erase(lstBotData.begin() + std::ptrdiff_t(index));
    if (tracked) {
      // Noted before the arena test, so a rejected record also counts as drawn. From origins 0, 1,
      // 2, drawing index 1 twice notes places 1 and then 2.
      _drawn.emplace_back(_origin[index], record);
      _origin.erase(_origin.begin() + std::ptrdiff_t(index));
    }
    // Recorded on another arena (a larger one, a map): it costs only itself, the bot gets a circle
    // only when no record is left.
    const Playground* arena = Playground::Instance;
    // Without an arena, or with maxX below minX, the record is handed out untested.
    if (arena && arena->maxX >= arena->minX &&
        !record.LiesNear({arena->minX, arena->minY}, {arena->maxX, arena->maxY}, kArenaMargin)) {
      Log::Warning(kTag, "a bot record lies outside this arena: skipped");
      continue;
    }
    return record;
  }
  return std::nullopt;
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
    ZoneData record(zone->Radius, zone->Offset, zone->GetPoints());
    if (record.Check()) records.push_back(std::move(record));  // what the loader would refuse is not kept
  }
  WriteBotData(FormatBotData(records));
}

bool BotRoster::WriteBotData(const std::string& text) {
  // A text of exactly 100 characters is refused; 101 is written.
  if (text.size() <= kMinSavedLength) return false;
  return FileExtentsion::writeFile(kFileName, text, true);
}
