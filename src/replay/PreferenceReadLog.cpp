#include "replay/PreferenceReadLog.h"

void PreferenceReadLog::Touch(const std::string& key) {
  if (_log->active) _log->touched.insert(key);
}

// The stored value as it is before the run's first read of it; a key the run wrote first
// is its own doing and is left out.
void PreferenceReadLog::NoteFirstRead(const std::string& key) {
  if (!_log->active || !_log->touched.insert(key).second) return;
  ReplayPreference p;
  p.key = key;
  int i = 0;
  float f = 0;
  std::string s;
  if (_inner->GetInt(key, i)) {
    p.type = ReplayPreference::Type::Int;
    p.intValue = i;
  } else if (_inner->GetFloat(key, f)) {
    p.type = ReplayPreference::Type::Float;
    p.floatValue = f;
  } else if (_inner->GetString(key, s)) {
    p.type = ReplayPreference::Type::Text;
    p.text = std::move(s);
  }
  _log->firstReads.push_back(std::move(p));
}

bool PreferenceReadLog::GetInt(const std::string& key, int& out) {
  NoteFirstRead(key);
  return _inner->GetInt(key, out);
}

bool PreferenceReadLog::GetFloat(const std::string& key, float& out) {
  NoteFirstRead(key);
  return _inner->GetFloat(key, out);
}

bool PreferenceReadLog::GetString(const std::string& key, std::string& out) {
  NoteFirstRead(key);
  return _inner->GetString(key, out);
}

bool PreferenceReadLog::HasKey(const std::string& key) {
  NoteFirstRead(key);
  return _inner->HasKey(key);
}

void PreferenceReadLog::DeleteAll() {
  // Every key is the run's own from here on; none read later came from before.
  _log->active = false;
  _inner->DeleteAll();
}

std::unique_ptr<PreferenceStore> PreferenceReadLog::Seeded(const std::vector<ReplayPreference>& prefs) {
  std::unique_ptr<PreferenceStore> store = MakeMemoryPreferenceStore();
  for (const ReplayPreference& p : prefs) {
    switch (p.type) {
      case ReplayPreference::Type::Int: store->SetInt(p.key, p.intValue); break;
      case ReplayPreference::Type::Float: store->SetFloat(p.key, p.floatValue); break;
      case ReplayPreference::Type::Text: store->SetString(p.key, p.text); break;
      case ReplayPreference::Type::Absent: break;
    }
  }
  return store;
}
