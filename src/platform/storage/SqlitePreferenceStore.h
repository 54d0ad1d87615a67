// SqlitePreferenceStore: the desktop PreferenceStore, a SQLite database file.
//
// Layout: one table `prefs (key TEXT PRIMARY KEY, type INTEGER, value)`, one row per key.
// `type` is 0 int, 1 float, 2 text (these numbers are the file format: never renumber).
// Every statement binds its parameters; every Set, DeleteKey or DeleteAll is one statement in
// autocommit mode, so it is exactly one transaction, committed before the call returns.
//
// Durability: journal_mode=WAL with synchronous=NORMAL. A commit is a write() of its pages to
// the -wal file, which the OS holds once the call returns, so a crash or SIGKILL of the game
// loses nothing acknowledged. Only a power loss or OS crash may drop the last few commits (the
// WAL is fsynced at checkpoints, not per commit); the file is never corrupted by one. FULL
// would add an fsync to every Set, which on phone flash can cost a frame or more, and it buys
// only the power-loss case.
//
// Opening (OpenSqlitePreferenceStore in PlayerPrefs.h): the whole file is checked
// (integrity_check). Only a file SQLite itself reports as damaged (not a database, corrupt,
// failing the check) is renamed aside to "<path>.damaged-<UTC time>" with its -wal and -shm
// files, a "STORAGE" line is logged and a fresh empty store is created in its place. Any other
// failure (a full disk, an I/O error, a read-only file or folder, a lock) says nothing about
// the file: it is never moved. A file that can be read but not written opens read-only.
//
// Read-only, and writes that fail: what could not be written is kept in memory and read back
// for the rest of the run (IsReadOnly is then true, with one "STORAGE" line), so the game goes
// on showing the progress it has; a later write that succeeds leaves memory for the file.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/storage/PlayerPrefs.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePreferenceStore final : public PreferenceStore {
public:
  // Opens or creates the database at `path`; when it cannot, none, with the reason in `error`
  // and SQLite's primary result code in `code` (SQLITE_BUSY for a file locked by another
  // process, SQLITE_NOTADB or SQLITE_CORRUPT for a damaged one).
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, std::string& error,
                                                     int& code);
  ~SqlitePreferenceStore() override;

  bool GetInt(const std::string& key, int& out) override;
  bool GetFloat(const std::string& key, float& out) override;
  bool GetString(const std::string& key, std::string& out) override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool IsReadOnly() const override { return _readOnly || _writeFailed; }

private:
  enum class Statement { Get, Set, Delete, DeleteAll, Count };
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };

  using Value = std::variant<int, float, std::string>;

  SqlitePreferenceStore(sqlite3* db, bool readOnly) : _db(db), _readOnly(readOnly) {}
  // Opens `path` (a file name, or a URI when `uri`) and sets it up; none with `error`, `code`.
  static std::unique_ptr<SqlitePreferenceStore> OpenAs(const std::string& path, bool readOnly, bool uri,
                                                       std::string& error, int& code);
  int Setup(std::string& error);  // pragmas, check, table, statements; a SQLite result code
  // The value kept in memory for `key`: none when the file decides, else the value (or, when
  // the key was deleted, an empty optional inside).
  const std::optional<Value>* Unsaved(const std::string& key) const;
  template <typename T>
  bool GetUnsaved(const std::optional<Value>& kept, T& out) const;
  void Keep(const std::string& key, std::optional<Value> value);  // after a failed write
  bool Write(const std::string& key, const Value& value);         // true when saved
  void Set(const std::string& key, Value value);                  // saved, or kept in memory
  // The Get statement standing on the row of `key` when it exists with `type` (any type when
  // negative); none otherwise. The caller reads the value and resets the statement.
  sqlite3_stmt* FindRow(const std::string& key, int type);
  sqlite3_stmt* Begin(Statement which, const std::string& key);  // reset, key bound as ?1
  bool Finish(sqlite3_stmt* statement, const char* what, const std::string& key);  // steps a write

  sqlite3* _db;
  bool _readOnly;
  bool _hasTable = true;  // a read-only file made before the table was: every key is missing
  bool _writeFailed = false;
  bool _unsavedClearsAll = false;  // a DeleteAll was not saved: the file's keys are gone for this run
  std::unordered_map<std::string, std::optional<Value>> _unsaved;
  std::unique_ptr<sqlite3_stmt, StatementDeleter> _statements[int(Statement::Count)];
};
