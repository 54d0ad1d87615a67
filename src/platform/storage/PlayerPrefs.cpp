/*
 * Forwards static calls to a single process-wide store. Reads fall back silently when none is
 * installed, while writes and deletes go through StoreForWrite, which logs what it drops. No lock
 * guards the shared pointer.
 */
#include "platform/storage/PlayerPrefs.h"

#include "platform/core/Log.h"

namespace {
// Constructed on first use, so a call made during static initialisation finds it ready. The
// reference lets Install replace the pointer in place.
std::unique_ptr<PreferenceStore>& Store() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

// Returns the store, or none after logging the dropped write.
PreferenceStore* StoreForWrite(const std::string& key) {
  PreferenceStore* store = Store().get();
  if (!store) Log::Warning("STORAGE", "no preference store installed; write of '" + key + "' dropped");
  return store;
}
}  // namespace

// The previous store is destroyed here, so a pointer taken earlier from Current must not be used
// afterwards. Passing null leaves no store installed.
void PlayerPrefs::Install(std::unique_ptr<PreferenceStore> store) { Store() = std::move(store); }
PreferenceStore* PlayerPrefs::Current() { return Store().get(); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  int value = defaultValue;
  // The returned bool decides, not the value: with a default of 5, a stored int 0 comes back as 0,
  // and a missing key gives 5.
  if (PreferenceStore* store = Current(); store && store->GetInt(key, value)) return value;
  return defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  float value = defaultValue;
  if (PreferenceStore* store = Current(); store && store->GetFloat(key, value)) return value;
  return defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  std::string value;
  if (PreferenceStore* store = Current(); store && store->GetString(key, value)) return value;
  return defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  if (PreferenceStore* store = StoreForWrite(key)) store->SetInt(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  if (PreferenceStore* store = StoreForWrite(key)) store->SetFloat(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  if (PreferenceStore* store = StoreForWrite(key)) store->SetString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
  PreferenceStore* store = Current();
  return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (PreferenceStore* store = StoreForWrite(key)) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
  // The "*" only fills the key in the log line.
  if (PreferenceStore* store = StoreForWrite("*")) store->DeleteAll();
}

bool PlayerPrefs::IsReadOnly() {
  PreferenceStore* store = Current();
  return !store || store->IsReadOnly();
}
