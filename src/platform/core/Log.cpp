/*
 * Three severity entry points lead into one writer, which bounds the message and then hands it to
 * the installed sink, or to stderr when there is none. The sink and the quiet flag are globals
 * shared by every call. Only the message is bounded; the tag is passed on as given.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <string>

namespace {
LogSink g_sink;
bool g_quiet = false;

// One line of at most Log::kMaxLineBytes: messages carry text from outside (file names,
// server errors, names), which must neither flood the log nor forge lines of its own.
std::string_view Bounded(std::string_view message, std::string& buffer) {
  const bool tooLong = message.size() > Log::kMaxLineBytes;
  bool control = false;
  for (size_t i = 0; i < message.size() && i < Log::kMaxLineBytes && !control; ++i)
    control = static_cast<unsigned char>(message[i]) < 0x20 || message[i] == 0x7F;
  // An ordinary message comes back as a view of the caller's text, without a copy; otherwise the
  // view points into `buffer`, which must outlive it.
  if (!tooLong && !control) return message;
  buffer.assign(message.substr(0, Log::kMaxLineBytes));
  for (char& c : buffer)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  // 1500 bytes keep the first 1024 and end in "... (476 more bytes)".
  if (tooLong) buffer += "... (" + std::to_string(message.size() - Log::kMaxLineBytes) + " more bytes)";
  return buffer;
}

void Write(LogLevel level, std::string_view tag, std::string_view whole) {
  std::string buffer;
  const std::string_view message = Bounded(whole, buffer);
  // The sink gets Info lines even when quiet.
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
