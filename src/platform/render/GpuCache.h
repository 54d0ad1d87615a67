// GpuCache: a backend's bookkeeping of GPU copies, keyed by a mesh's or texture's id. Tells
// whether the copy is older than the source's version, and releases copies whose source is
// gone (each source carries a life token that expires with it).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

template <class Payload>
class GpuCache {
public:
  struct Entry {
    uint32_t version = 0;  // 0: never uploaded
    std::weak_ptr<const bool> life;
    Payload payload{};
  };

  // The entry of `id`; `stale` tells whether the caller must upload `version` into it.
  Entry& Get(uint64_t id, uint32_t version, const std::weak_ptr<const bool>& life, bool& stale) {
    Entry& e = _entries[id];
    stale = e.version != version;
    if (stale) e.life = life;
    return e;
  }

  // Calls release(payload) for every entry whose source was destroyed, and forgets it.
  template <class Release>
  void Sweep(Release&& release) {
    for (auto it = _entries.begin(); it != _entries.end();) {
      if (it->second.life.expired()) {
        release(it->second.payload);
        it = _entries.erase(it);
      } else {
        ++it;
      }
    }
  }

  template <class Release>
  void ReleaseAll(Release&& release) {
    for (auto& [id, e] : _entries) release(e.payload);
    _entries.clear();
  }

  size_t size() const { return _entries.size(); }

private:
  std::unordered_map<uint64_t, Entry> _entries;
};
