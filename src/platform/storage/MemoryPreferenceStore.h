// MemoryPreferenceStore: a PreferenceStore kept in a map, gone when the object goes. For tests
// that need no file, and the fallback when no database can be opened at all.
#pragma once

#include <string>
#include <unordered_map>
#include <variant>

#include "platform/storage/PlayerPrefs.h"

class MemoryPreferenceStore final : public PreferenceStore {
public:
  bool GetInt(const std::string& key, int& out) override;
  bool GetFloat(const std::string& key, float& out) override;
  bool GetString(const std::string& key, std::string& out) override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

private:
  template <typename T>
  bool Get(const std::string& key, T& out) const;

  std::unordered_map<std::string, std::variant<int, float, std::string>> _values;
};
