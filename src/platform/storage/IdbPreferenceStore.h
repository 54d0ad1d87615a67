// IdbPreferenceStore: the browser's PreferenceStore. Every value lives in memory and in one
// small JSON file in the app data folder, rewritten whole (atomically, through AppData) on
// every change; in the browser that folder is IndexedDB through IDBFS, and the `written` hook
// (IdbSync::Flush there) starts copying the change into IndexedDB before the call returns.
//
// File: {"version": 1, "values": {"KEY": [type, value], ...}} with type 0 int, 1 float,
// 2 text (the file format: never renumber).
//
// Opening: a missing file is a fresh store. A file that is not such a document is set aside as
// "<name>.damaged-<ms>" with a "STORAGE" log line, and the store starts fresh; entries of an
// unknown type or with a value of the wrong kind are dropped one by one, each logged.
//
// Durability: a change is in the folder when the call returns. In the browser IndexedDB holds
// it once the flush it started completes (a few milliseconds); a tab closed inside that window
// can lose the last change. A browser that clears the site's data loses everything.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceValue.h"

class IdbPreferenceStore final : public PreferenceStore {
public:
  using Value = PreferenceValue;

  // Loads `fileName` in AppData's folder (see above). `written` runs after every change.
  static std::unique_ptr<IdbPreferenceStore> Open(const std::string& fileName, std::function<void()> written = {});

  bool GetInt(const std::string& key, int& out) override;
  bool GetFloat(const std::string& key, float& out) override;
  bool GetString(const std::string& key, std::string& out) override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

  static std::string Serialize(const std::map<std::string, Value>& values);
  // False when `text` is not a store document; good entries land in `values` either way.
  static bool Parse(const std::string& text, std::map<std::string, Value>& values);

private:
  IdbPreferenceStore(std::string fileName, std::function<void()> written)
      : _fileName(std::move(fileName)), _written(std::move(written)) {}
  void Set(const std::string& key, Value value);
  void Save();

  std::string _fileName;
  std::function<void()> _written;
  std::map<std::string, Value> _values;
};
