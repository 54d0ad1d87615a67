// ConfigDocument: the remote settings document the maker edits, served as it is on disk.
//
// - The file is looked at again (its time, size and inode) by the first request after
//   kRecheckMs, so an edit is served within that; it is read only when one of them changed.
//   Looking on every request would cost a system call each, a tenth of a request's time.
// - Only a JSON document up to kMaxBytes is served. A file that is missing, too large or not
//   JSON (an editor half-way through a save) is logged once and the last good document stays
//   in service; before any good one there is none.
// Safe from every request thread.
#pragma once

#include <cstddef>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class ConfigDocument {
public:
  static constexpr size_t kMaxBytes = 64 * 1024;
  static constexpr int64_t kRecheckMs = 100;

  explicit ConfigDocument(std::string path);

  std::shared_ptr<const std::string> Current();  // none until a good document was read

private:
  struct Stamp {
    int64_t mtimeNs = -1;
    int64_t size = -1;
    uint64_t inode = 0;
    bool operator==(const Stamp&) const = default;
  };
  void Reload(const Stamp& stamp);

  std::string _path;
  std::mutex _lock;  // one request looks at the file at a time
  Stamp _seen;       // of the last file looked at, good or not
  std::atomic<int64_t> _nextLookNs{0};  // steady clock
  std::atomic<std::shared_ptr<const std::string>> _document;
};
