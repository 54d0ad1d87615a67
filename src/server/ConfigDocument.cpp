/*
 * Serves one cached string that is replaced as a whole, so a caller's shared pointer stays valid
 * while a newer document goes in. Current returns the cached copy until the recheck time has
 * passed; then one thread compares the file's stamp and calls Reload when it differs. Reload
 * stores the text only after it has passed every check.
 */
#include "server/ConfigDocument.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/core/Json.h"
#include "server/ServerLog.h"

ConfigDocument::ConfigDocument(std::string path) : _path(std::move(path)) { Current(); }

std::shared_ptr<const std::string> ConfigDocument::Current() {
  const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::steady_clock::now().time_since_epoch()).count();
  if (now < _nextLookNs.load(std::memory_order_relaxed)) return _document.load();
  std::unique_lock<std::mutex> hold(_lock, std::try_to_lock);
  if (!hold.owns_lock()) return _document.load();  // another request is looking right now
  // Set before the file work, so requests arriving meanwhile return at the time test.
  _nextLookNs.store(now + kRecheckMs * 1000000, std::memory_order_relaxed);
  struct stat info {};
  Stamp stamp;
  if (::stat(_path.c_str(), &info) == 0) {
    stamp.mtimeNs = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.size = int64_t(info.st_size);
    stamp.inode = uint64_t(info.st_ino);
  }
  if (!(stamp == _seen)) Reload(stamp);
  return _document.load();
}

void ConfigDocument::Reload(const Stamp& stamp) {
  // Remembered before the checks, so a bad file is not read again until its stamp changes.
  _seen = stamp;
  const char* kept = _document.load() ? "the last good one is served" : "nothing is served";
  if (stamp.size < 0) {
    ServerLog::Warning("config " + _path + " cannot be read: " + kept);
    return;
  }
  if (stamp.size > int64_t(kMaxBytes)) {
    ServerLog::Warning("config " + _path + " is larger than " + std::to_string(kMaxBytes) + " bytes: " + kept);
    return;
  }
  std::ifstream in(_path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) {
    ServerLog::Warning("config " + _path + " cannot be read: " + kept);
    return;
  }
  std::string body = text.str();
  // The size is tested again because the file may have grown since stat.
  if (body.size() > kMaxBytes || !ParseJson(body)) {
    ServerLog::Warning("config " + _path + " is not a JSON document: " + kept);
    return;
  }
  const size_t bytes = body.size();
  _document.store(std::make_shared<const std::string>(std::move(body)));
  ServerLog::Info("config " + _path + " loaded (" + std::to_string(bytes) + " bytes)");
}
