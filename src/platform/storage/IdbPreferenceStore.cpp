/*
 * Keeps preferences in a map in memory and writes the whole map to one JSON file in the data
 * folder after each change. Open fills the map from that file once; the getters then read the map,
 * and the setters and deletes go through Save, which calls the callback given to Open after the
 * write attempt. Each entry is stored as a type code and a value, so an int and a float of the
 * same amount stay distinct.
 */
#include "platform/storage/IdbPreferenceStore.h"

#include <chrono>
#include <filesystem>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/storage/AppData.h"

namespace {
constexpr const char* kTag = "STORAGE";
enum Type { kInt = 0, kFloat = 1, kText = 2 };  // the file format: never renumber

// The damaged file is renamed within its folder, so the next Save does not overwrite it; the time
// in milliseconds keeps it apart from earlier ones. A failed rename is only logged.
void SetAside(const std::string& fileName) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
  const std::filesystem::path from = std::filesystem::path(AppData::Folder()) / fileName;
  const std::filesystem::path to = from.string() + ".damaged-" + std::to_string(ms);
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  Log::Error(kTag, "the preferences in " + from.string() + " are damaged: set aside as " + to.filename().string() +
                       (ec ? " failed (" + ec.message() + ")" : "") + "; starting with fresh preferences");
}
}  // namespace

std::unique_ptr<IdbPreferenceStore> IdbPreferenceStore::Open(const std::string& fileName, std::function<void()> written) {
  if (!AppData::IsSafeFileName(fileName)) {
    Log::Error(kTag, "refused preference file name: " + fileName);
    return nullptr;
  }
  std::unique_ptr<IdbPreferenceStore> store(new IdbPreferenceStore(fileName, std::move(written)));
  if (const std::optional<std::string> text = AppData::ReadText(fileName)) {
    if (!Parse(*text, store->_values)) {
      store->_values.clear();
      SetAside(fileName);
    }
  } else {
    Log::Info(kTag, "no stored preferences yet: a fresh game");
  }
  return store;
}

std::string IdbPreferenceStore::Serialize(const std::map<std::string, Value>& values) {
  Json entries = Json::object();
  for (const auto& [key, value] : values) {
    // An int 3 becomes [0, 3] and a float 0.5 becomes [1, 0.5].
    if (const int* i = std::get_if<int>(&value)) entries[key] = Json::array({kInt, *i});
    else if (const float* f = std::get_if<float>(&value)) entries[key] = Json::array({kFloat, *f});
    else entries[key] = Json::array({kText, std::get<std::string>(value)});
  }
  return WriteJson(Json{{"version", 1}, {"values", entries}});
}

bool IdbPreferenceStore::Parse(const std::string& text, std::map<std::string, Value>& values) {
  const std::optional<Json> doc = ParseJson(text);
  // Only a wrong overall shape makes the file count as damaged; a single bad entry is dropped
  // further down and the rest is kept.
  if (!doc || !doc->is_object() || !doc->contains("values") || !(*doc)["values"].is_object()) return false;
  for (const auto& [key, entry] : (*doc)["values"].items()) {
    const bool shaped = entry.is_array() && entry.size() == 2 && entry[0].is_number_integer();
    // -1 matches no type, so a misshapen entry falls through to the warning.
    const int type = shaped ? entry[0].get<int>() : -1;
    const Json& v = shaped ? entry[1] : entry;
    // A float entry takes a whole number too, so [1, 3] reads as 3.0, but an int entry [0, 3.5] is
    // dropped.
    if (type == kInt && v.is_number_integer()) values[key] = v.get<int>();
    else if (type == kFloat && v.is_number()) values[key] = v.get<float>();
    else if (type == kText && v.is_string()) values[key] = v.get<std::string>();
    else Log::Warning(kTag, "stored preference '" + key + "' is unreadable and was dropped");
  }
  return true;
}

bool IdbPreferenceStore::GetInt(const std::string& key, int& out) { return ReadPreference(_values, key, out); }
bool IdbPreferenceStore::GetFloat(const std::string& key, float& out) { return ReadPreference(_values, key, out); }
bool IdbPreferenceStore::GetString(const std::string& key, std::string& out) {
  return ReadPreference(_values, key, out);
}
void IdbPreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }
void IdbPreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void IdbPreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }
bool IdbPreferenceStore::HasKey(const std::string& key) { return _values.count(key) != 0; }

void IdbPreferenceStore::DeleteKey(const std::string& key) {
  // An absent key changes nothing, so there is no write.
  if (_values.erase(key)) Save();
}

void IdbPreferenceStore::DeleteAll() {
  _values.clear();
  Save();
}

void IdbPreferenceStore::Set(const std::string& key, Value value) {
  auto it = _values.find(key);
  // The comparison covers the type too: an int 1 over a float 1 counts as a change and is written.
  if (it != _values.end() && it->second == value) return;  // unchanged: nothing to write
  _values[key] = std::move(value);
  Save();
}

void IdbPreferenceStore::Save() {
  if (!AppData::WriteText(_fileName, Serialize(_values)))
    Log::Error(kTag, "preferences could not be written; this change lives until the page closes");
  if (_written) _written();
}
