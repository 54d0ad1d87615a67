/*
 * Keeps preferences in a hash map of typed values: reads go through the shared ReadPreference, and
 * writes replace the whole entry. One of the two factories makes a store that reports itself
 * read-only, though its writes still take effect and read back.
 */
#include "platform/storage/MemoryPreferenceStore.h"

#include "platform/storage/PreferenceValue.h"

template <typename T>
bool MemoryPreferenceStore::Get(const std::string& key, T& out) const {
  return ReadPreference(_values, key, out);
}

bool MemoryPreferenceStore::GetInt(const std::string& key, int& out) { return Get(key, out); }
bool MemoryPreferenceStore::GetFloat(const std::string& key, float& out) { return Get(key, out); }
bool MemoryPreferenceStore::GetString(const std::string& key, std::string& out) { return Get(key, out); }
// Assignment changes the type too: after SetInt of 3 and then SetFloat of 0.5 on one key, GetInt
// returns false.
void MemoryPreferenceStore::SetInt(const std::string& key, int value) { _values[key] = value; }
void MemoryPreferenceStore::SetFloat(const std::string& key, float value) { _values[key] = value; }
void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) { _values[key] = value; }
bool MemoryPreferenceStore::HasKey(const std::string& key) { return _values.count(key) != 0; }
void MemoryPreferenceStore::DeleteKey(const std::string& key) { _values.erase(key); }
void MemoryPreferenceStore::DeleteAll() { _values.clear(); }

std::unique_ptr<PreferenceStore> MakeMemoryPreferenceStore() {
  return std::make_unique<MemoryPreferenceStore>();
}

std::unique_ptr<PreferenceStore> MakeUnsavedPreferenceStore() {
  return std::make_unique<MemoryPreferenceStore>(true);
}
