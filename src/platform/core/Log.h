// Log: tagged diagnostic lines ("STORAGE: ...") on stderr, with a sink tests can capture.
//
// Parsers and network answers never abort on bad data: they write one tagged line here and
// fall back to a default. Frame thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel level, std::string_view tag, std::string_view message)>;

namespace Log {
// A message longer than this is cut there and told how much was left out; control characters
// (line breaks included) become spaces, so a message is always one line.
inline constexpr size_t kMaxLineBytes = 1024;

void Info(std::string_view tag, std::string_view message);     // progress worth a line
void Warning(std::string_view tag, std::string_view message);  // bad input, default used
void Error(std::string_view tag, std::string_view message);    // something failed
void SetSink(LogSink sink);  // replaces stderr output; an empty sink restores it
void SetQuiet(bool quiet);   // drops Info lines (headless summaries stay readable)
}  // namespace Log
