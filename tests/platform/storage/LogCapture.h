// LogCapture: collects the log lines written while it lives, instead of printing them.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.h"

// The constructor installs a sink that copies each log line into a list, which tests read or count
// by tag. Use one capture at a time: the destructor sets a null sink and does not bring back an
// earlier one.
class LogCapture {
public:
  struct Line {
    LogLevel level;
    std::string tag;
    std::string message;
  };

  LogCapture() {
    Log::SetSink([this](LogLevel level, std::string_view tag, std::string_view message) {
      _lines.push_back({level, std::string(tag), std::string(message)});
    });
  }
  ~LogCapture() { Log::SetSink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return _lines; }
  int Count(const std::string& tag) const {
    int n = 0;
    for (const Line& line : _lines) n += line.tag == tag;
    return n;
  }

private:
  std::vector<Line> _lines;
};
