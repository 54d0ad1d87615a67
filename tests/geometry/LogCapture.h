// LogCapture: collects the log lines written while it lives.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.h"

// Stores each message as "tag: message" through a sink that captures this, so copying is deleted
// and the destructor sets an empty sink before lines is destroyed.
class LogCapture {
 public:
  LogCapture() {
    Log::SetSink([this](LogLevel, std::string_view tag, std::string_view message) {
      lines.push_back(std::string(tag) + ": " + std::string(message));
    });
  }
  ~LogCapture() { Log::SetSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Counts matching lines, not matches: a line holding text twice adds one.
  size_t Count(const std::string& text) const {
    size_t n = 0;
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) ++n;
    return n;
  }

  std::vector<std::string> lines;
};
