#include "platform/storage/AppData.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kTag = "STORAGE";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string& CurrentFolder() {
  static std::string folder;
  return folder;
}

std::string WithoutTrailingSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Refuses with a log line; `what` is "write" or "read".
bool CheckName(const std::string& fileName, const char* what) {
  if (AppData::IsSafeFileName(fileName)) return true;
  Log::Warning(kTag, std::string("refused to ") + what + " '" + fileName +
                         "': file names must be relative to the data folder, without '..'");
  return false;
}

std::string PathOf(const std::string& fileName) { return AppData::Folder() + "/" + fileName; }

std::string ErrnoText() { return std::strerror(errno); }

// Writes all of `data` to `fd` and flushes it to the disk.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(size_t(n));
  }
  return ::fsync(fd) == 0;
}
}  // namespace

namespace AppData {
std::string DefaultFolder() {
  // The XDG rules ignore a relative $XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return WithoutTrailingSlashes(xdg) + "/vantrel";
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* user = getpwuid(getuid());
    home = user && user->pw_dir ? user->pw_dir : ".";
  }
  return WithoutTrailingSlashes(home) + "/.local/share/vantrel";
}

void SetFolder(const std::string& folder) {
  CurrentFolder() = WithoutTrailingSlashes(folder.empty() ? "." : folder);
  std::error_code ec;
  fs::create_directories(CurrentFolder(), ec);
  if (ec) Log::Error(kTag, "cannot create the data folder " + CurrentFolder() + ": " + ec.message());
}

const std::string& Folder() {
  if (CurrentFolder().empty()) CurrentFolder() = DefaultFolder();
  return CurrentFolder();
}

bool IsSafeFileName(const std::string& fileName) {
  if (fileName.empty() || IsSeparator(fileName.front()) || IsSeparator(fileName.back())) return false;
  // A NUL would cut the name short on its way to the system: what is opened is not what was checked.
  if (fileName.find('\0') != std::string::npos) return false;
  size_t start = 0;
  while (start <= fileName.size()) {
    size_t end = start;
    while (end < fileName.size() && !IsSeparator(fileName[end])) ++end;
    if (std::string_view(fileName).substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool WriteText(const std::string& fileName, const std::string& data) {
  if (!CheckName(fileName, "write")) return false;
  const fs::path target = PathOf(fileName);
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) {
    Log::Error(kTag, "cannot create the folder of " + target.string() + ": " + ec.message());
    return false;
  }

  // Write a temporary file beside the target, then rename it over the target: rename is
  // atomic, so a crash or kill at any moment leaves the old text or the new, never a part.
  // The fsync before the rename makes that hold across a power loss too.
  std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    Log::Error(kTag, "cannot create a temporary file for " + target.string() + ": " + ErrnoText());
    return false;
  }
  std::string_view text = data;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  const bool written = WriteAll(fd, text);
  const std::string writeError = written ? "" : ErrnoText();
  ::close(fd);
  if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
    Log::Error(kTag, "cannot write " + target.string() + ": " + (written ? ErrnoText() : writeError));
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

std::optional<std::string> ReadText(const std::string& fileName) {
  if (!CheckName(fileName, "read")) return std::nullopt;
  const std::string path = PathOf(fileName);
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return std::nullopt;  // the caller's business
  std::ifstream file(path, std::ios::binary);
  if (status.type() != fs::file_type::regular || !file) {
    Log::Error(kTag, "cannot read " + path + (ec ? ": " + ec.message() : ""));
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    Log::Error(kTag, "cannot read " + path);
    return std::nullopt;
  }
  std::string result = std::move(text).str();
  if (std::string_view(result).starts_with(kByteOrderMark)) result.erase(0, kByteOrderMark.size());
  return result;
}
}  // namespace AppData
