// PreferenceReadLog: a preference store that passes everything to the store it wraps and
// notes, for each key, the value the run found the first time it touched that key by a read.
// Those values are the part of the saved game a match depends on (difficulty, skins worn,
// features, ...), so a replay carries them and plays on a store seeded with them alone.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "platform/storage/PlayerPrefs.h"
#include "replay/Replay.h"

class PreferenceReadLog : public PreferenceStore {
public:
  struct Log {
    bool active = true;  // false: nothing more is noted
    std::vector<ReplayPreference> firstReads;
    std::set<std::string> touched;  // read or written while active
  };

  PreferenceReadLog(std::unique_ptr<PreferenceStore> inner, std::shared_ptr<Log> log)
      : _inner(std::move(inner)), _log(std::move(log)) {}

  bool GetInt(const std::string& key, int& out) override;
  bool GetFloat(const std::string& key, float& out) override;
  bool GetString(const std::string& key, std::string& out) override;
  void SetInt(const std::string& key, int value) override { Touch(key); _inner->SetInt(key, value); }
  void SetFloat(const std::string& key, float value) override { Touch(key); _inner->SetFloat(key, value); }
  void SetString(const std::string& key, const std::string& value) override {
    Touch(key);
    _inner->SetString(key, value);
  }
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override { Touch(key); _inner->DeleteKey(key); }
  void DeleteAll() override;
  bool IsReadOnly() const override { return _inner->IsReadOnly(); }

  // A memory store holding exactly what a log noted: what a played replay reads.
  static std::unique_ptr<PreferenceStore> Seeded(const std::vector<ReplayPreference>& prefs);

private:
  void Touch(const std::string& key);
  void NoteFirstRead(const std::string& key);

  std::unique_ptr<PreferenceStore> _inner;
  std::shared_ptr<Log> _log;
};
