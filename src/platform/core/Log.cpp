#include "platform/core/Log.h"

#include <cstdio>

namespace {
LogSink g_sink;
bool g_quiet = false;

void Write(LogLevel level, std::string_view tag, std::string_view message) {
  if (g_sink) {
    g_sink(level, tag, message);
    return;
  }
  if (level == LogLevel::Info && g_quiet) return;
  static constexpr const char* kLevel[] = {"", "warning: ", "error: "};
  std::fprintf(stderr, "%.*s: %s%.*s\n", int(tag.size()), tag.data(), kLevel[int(level)],
               int(message.size()), message.data());
}
}  // namespace

namespace Log {
void Info(std::string_view tag, std::string_view message) { Write(LogLevel::Info, tag, message); }
void Warning(std::string_view tag, std::string_view message) { Write(LogLevel::Warning, tag, message); }
void Error(std::string_view tag, std::string_view message) { Write(LogLevel::Error, tag, message); }
void SetSink(LogSink sink) { g_sink = std::move(sink); }
void SetQuiet(bool quiet) { g_quiet = quiet; }
}  // namespace Log
