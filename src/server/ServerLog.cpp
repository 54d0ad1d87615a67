/*
 * Drops a message when quiet, otherwise writes it under one lock so lines from different threads
 * do not mix.
 */
#include "server/ServerLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {
std::mutex gLock;
std::atomic<bool> gQuiet{false};

void Write(const char* level, std::string_view message) {
  if (gQuiet) return;
  std::lock_guard<std::mutex> hold(gLock);
  // The precision bounds the print, as a string_view need not end in a null byte.
  std::fprintf(stderr, "SERVER %s: %.*s\n", level, int(message.size()), message.data());
}
}  // namespace

namespace ServerLog {
void Info(std::string_view message) { Write("info", message); }
void Warning(std::string_view message) { Write("warning", message); }
void SetQuiet(bool quiet) { gQuiet = quiet; }
}  // namespace ServerLog
