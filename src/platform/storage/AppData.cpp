#include "platform/storage/AppData.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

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

// Refuses with a log line; `what` is "write", "read" or "delete".
bool CheckName(const std::string& fileName, const char* what) {
  if (AppData::IsSafeFileName(fileName)) return true;
  Log::Warning(kTag, std::string("refused to ") + what + " '" + fileName +
                         "': file names must be relative to the data folder, without '..'");
  return false;
}

std::string PathOf(const std::string& fileName) { return AppData::Folder() + "/" + fileName; }

std::string ErrnoText() { return std::strerror(errno); }

// True when `path`, its symbolic links followed as far as they exist, lies inside the data
// folder (or is it). A name can be safe and still lead out through a link placed in the folder.
bool LeadsInside(const fs::path& path) {
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(AppData::Folder(), ec);
  if (ec) return false;
  const fs::path resolved = fs::weakly_canonical(path, ec);
  if (ec) return false;
  auto f = folder.begin(), r = resolved.begin();
  for (; f != folder.end(); ++f, ++r)
    if (r == resolved.end() || *f != *r) return false;
  return true;
}

bool RefuseOutside(const fs::path& path, const char* what) {
  if (LeadsInside(path)) return false;
  Log::Warning(kTag, std::string("refused to ") + what + " " + path.string() +
                         ": a symbolic link leads out of the data folder");
  return true;
}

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

// Replaces `target` by a file holding `data`: a temporary file beside it, then a rename over
// it. Rename is atomic, so a crash or kill at any moment leaves the old content or the new,
// never a part; the fsync before the rename makes that hold across a power loss too.
bool ReplaceFile(const fs::path& target, std::string_view data) {
  std::string hidden = target.filename().string();
  hidden.insert(hidden.begin(), '.');
  hidden.append(".XXXXXX");
  std::string temp = (target.parent_path() / hidden).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    Log::Error(kTag, "cannot create a temporary file for " + target.string() + ": " + ErrnoText());
    return false;
  }
  const bool written = WriteAll(fd, data);
  const std::string writeError = written ? "" : ErrnoText();
  ::close(fd);
  if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
    Log::Error(kTag, "cannot write " + target.string() + ": " + (written ? ErrnoText() : writeError));
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool CreateParent(const fs::path& target) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) Log::Error(kTag, "cannot create the folder of " + target.string() + ": " + ec.message());
  return !ec;
}

bool WriteInside(const std::string& fileName, std::string_view data) {
  if (!CheckName(fileName, "write")) return false;
  const fs::path target = PathOf(fileName);
  // Checked before the folders are made (none is made outside) and after (none appeared).
  if (RefuseOutside(target.parent_path(), "write")) return false;
  if (!CreateParent(target) || RefuseOutside(target.parent_path(), "write")) return false;
  return ReplaceFile(target, data);
}

// The file's bytes, at most `maxBytes` of them; none, with a line, for anything else than a
// regular file inside the folder.
std::optional<std::string> ReadInside(const std::string& fileName, size_t maxBytes) {
  if (!CheckName(fileName, "read")) return std::nullopt;
  const std::string path = PathOf(fileName);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;  // missing: the caller's business
    Log::Error(kTag, "cannot read " + path + ": " + ErrnoText());
    return std::nullopt;
  }
  if (RefuseOutside(path, "read")) return std::nullopt;
  // Only a regular file is opened: opening a FIFO for reading waits for a writer.
  if (!S_ISREG(info.st_mode)) {
    Log::Error(kTag, "cannot read " + path + ": not a regular file");
    return std::nullopt;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    Log::Error(kTag, "cannot read " + path + ": " + ErrnoText());
    return std::nullopt;
  }
  auto fail = [&](const std::string& why) {
    Log::Error(kTag, "cannot read " + path + ": " + why);
    ::close(fd);
    return std::nullopt;
  };
  // Swapped for something else between the two looks: the same refusal.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return fail("not a regular file");
  if (uint64_t(info.st_size) > maxBytes)
    return fail(std::to_string(info.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed");
  std::string bytes(size_t(info.st_size), '\0');
  size_t have = 0;
  while (true) {
    if (have == bytes.size()) {
      if (bytes.size() > maxBytes) return fail("it grew past " + std::to_string(maxBytes) + " bytes");
      bytes.resize(std::max<size_t>(bytes.size() * 2, 4096));
    }
    const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(ErrnoText());
    if (n == 0) break;
    have += size_t(n);
  }
  ::close(fd);
  if (have > maxBytes) {
    Log::Error(kTag, "cannot read " + path + ": it grew past " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  bytes.resize(have);
  return bytes;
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
  std::string_view text = data;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return WriteInside(fileName, text);
}

bool WriteBytes(const std::string& fileName, std::string_view bytes) { return WriteInside(fileName, bytes); }

std::optional<std::string> ReadBytes(const std::string& fileName, size_t maxBytes) {
  return ReadInside(fileName, maxBytes);
}

std::optional<std::string> ReadText(const std::string& fileName, size_t maxBytes) {
  std::optional<std::string> text = ReadInside(fileName, maxBytes);
  if (text && std::string_view(*text).starts_with(kByteOrderMark)) text->erase(0, kByteOrderMark.size());
  return text;
}

bool Exists(const std::string& fileName) {
  if (!IsSafeFileName(fileName)) return false;
  const std::string path = PathOf(fileName);
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && LeadsInside(path);
}

bool Delete(const std::string& fileName) {
  if (!CheckName(fileName, "delete")) return false;
  const fs::path path = PathOf(fileName);
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT || errno == ENOTDIR;
  // The name itself may be a link (it is removed, not what it names); its folder may not lead out.
  if (RefuseOutside(path.parent_path(), "delete")) return false;
  if (S_ISDIR(info.st_mode)) {
    Log::Warning(kTag, "refused to delete " + path.string() + ": it is a folder");
    return false;
  }
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    Log::Error(kTag, "cannot delete " + path.string() + ": " + ErrnoText());
    return false;
  }
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  std::error_code ec;
  const fs::path target = fs::absolute(path, ec);
  return !ec && ReplaceFile(target, bytes);
}
}  // namespace AppData
