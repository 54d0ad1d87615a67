// ServerLog: one tagged line per event on stderr ("SERVER: ..."), safe from every request
// thread. The game's Log is frame-thread only, so the server keeps its own.
#pragma once

#include <string_view>

namespace ServerLog {
void Info(std::string_view message);
void Warning(std::string_view message);
void SetQuiet(bool quiet);  // drops Info and Warning lines (tests, benchmarks)
}  // namespace ServerLog
