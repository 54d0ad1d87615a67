// MemoryPreferenceStore: a PreferenceStore kept in a map, gone when the object goes. For tests
// that need no file, and the fallback when no database can be opened at all.
#pragma once

#include <string>
#include <unordered_map>
#include <variant>

#include "platform/storage/PlayerPrefs.h"

class MemoryPreferenceStore final : public PreferenceStore {
public:
  // standsInForFile: no file could be opened, so nothing set in this run outlives it.
  explicit MemoryPreferenceStore(bool standsInForFile = false) : _standsInForFile(standsInForFile) {}
  bool GetInt(const std::string& key, int& out) override;
  bool GetFloat(const std::string& key, float& out) override;
  bool GetString(const std::string& key, std::string& out) override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool IsReadOnly() const override { return _standsInForFile; }

private:
  template <typename T>
  bool Get(const std::string& key, T& out) const;

  std::unordered_map<std::string, std::variant<int, float, std::string>> _values;
  bool _standsInForFile;
};
