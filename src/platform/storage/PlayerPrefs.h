// PlayerPrefs: the game's preference store, one value per key (int, float or text).
//
// Every Set is durable when it returns: the desktop store is a SQLite database in the app
// data folder, one row per key, each change its own transaction, WAL mode, so a crash or a
// kill loses nothing already set. A key read with another type than it was written with
// returns the caller's default. Frame thread only.
#pragma once

#include <memory>
#include <string>

// What a platform's store must provide (desktop: SQLite; web later: IndexedDB).
class PreferenceStore {
public:
  virtual ~PreferenceStore() = default;
  virtual bool GetInt(const std::string& key, int& out) = 0;
  virtual bool GetFloat(const std::string& key, float& out) = 0;
  virtual bool GetString(const std::string& key, std::string& out) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // True when what is set now may not outlive the run: the store was opened read-only, or a
  // write could not be saved. Such writes are still read back for the rest of the run.
  virtual bool IsReadOnly() const { return false; }
};

// Opens (or creates) the SQLite store at `path`; none with a log line when it cannot. A store
// that can be read but not written (a read-only file or folder, a full disk) opens read-only.
std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::string& path);
// A store in memory, for tests that need no file.
std::unique_ptr<PreferenceStore> MakeMemoryPreferenceStore();
// A store in memory standing in for a file that could not be opened (IsReadOnly is true).
std::unique_ptr<PreferenceStore> MakeUnsavedPreferenceStore();

// The static face the game calls. Without an installed store every read returns the default
// and every write is dropped with one log line.
class PlayerPrefs {
public:
  static void Install(std::unique_ptr<PreferenceStore> store);  // replaces the current one
  static PreferenceStore* Current();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Progress set from now on cannot be saved (see PreferenceStore::IsReadOnly; also true with
  // no store installed). The UI reads it to tell the player once.
  static bool IsReadOnly();
};
