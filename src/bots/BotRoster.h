// BotRoster: the recorded territories that bots borrow from earlier play. At a game over the
// outlines of the bots still alive are written to the "botData" file of the app data folder;
// at the next start they are read back, and bots made while no human is in the arena start
// with one of them instead of a small circle, each record serving one bot at most.
//
// - With no file (or none of its records readable) the shipped records are used
//   (content/defaultBotData.txt).
// - A damaged record, or one no bot may wear (ZoneData::Check), is skipped; the rest still
//   load. The first few skipped records get a "BOTS" line each, the others one line with
//   their count, so a large damaged file costs a bounded log. A leading byte-order mark is
//   skipped.
// - A record drawn for a bot that does not lie on the current arena is skipped too.
// - A save whose text is 100 characters or shorter writes nothing, so a game over with only
//   tiny outlines keeps the previous, richer file. The file is replaced atomically.
// The game controller holds one roster and forwards its loadBotdata, getRandomBotData and
// saveBotData to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bots/ZoneData.h"

class Player;

class BotRoster {
public:
  static inline const std::string kFileName = "botData";
  static constexpr size_t kMinSavedLength = 100;  // characters; a text this short is not saved
  static constexpr size_t kLoggedSkips = 5;        // skipped records logged one by one

  std::vector<ZoneData> lstBotData;  // what is left to hand out this run
  std::string defaultBotData;        // the shipped records

  BotRoster();  // defaultBotData from the content file

  void loadBotdata();                      // the file's records, else the shipped ones
  // One record that lies on the current arena, taken out of the list (with those drawn before it
  // that do not); none when used up.
  std::optional<ZoneData> getRandomBotData();
  // Records the live bots among `participants` (in order), unless the match was the tutorial:
  // then the flag is cleared and nothing is recorded.
  void saveBotData(bool& isFirstTimeIntro, const std::vector<Player*>& participants);

  // What a replay of this run needs of the records: the loaded list with each record no bot
  // drew replaced by a small stand-in, so the same draws take the same records from a far
  // smaller text. Empty when the shipped records were loaded (no file, or none readable).
  std::string DrawnRecordsText() const;

  static std::vector<ZoneData> ParseBotData(std::string_view text);     // records split on "$"
  static std::string FormatBotData(const std::vector<ZoneData>& records);  // joined with "$"
  static bool WriteBotData(const std::string& text);  // false, file untouched, when too short

private:
  std::vector<uint32_t> _origin;  // each left record's place in the loaded list
  std::vector<std::pair<uint32_t, ZoneData>> _drawn;  // the records drawn, with their places
  size_t _loaded = 0;
  bool _fromFile = false;
};
