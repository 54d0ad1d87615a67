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
// Opening (OpenSqlitePreferenceStore in PlayerPrefs.h): a file that cannot be read as a sound
// database (not a database, corrupt, failing quick_check, unopenable) is renamed aside to
// "<path>.damaged-<UTC time>" with its -wal and -shm files, a "STORAGE" line is logged and a
// fresh empty store is created in its place. A locked file is never set aside.
#pragma once

#include <memory>
#include <string>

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

private:
  enum class Statement { Get, Set, Delete, DeleteAll, Count };
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };

  explicit SqlitePreferenceStore(sqlite3* db) : _db(db) {}
  int Setup(std::string& error);  // pragmas, check, table, statements; a SQLite result code
  // The Get statement standing on the row of `key` when it exists with `type` (any type when
  // negative); none otherwise. The caller reads the value and resets the statement.
  sqlite3_stmt* FindRow(const std::string& key, int type);
  sqlite3_stmt* Begin(Statement which, const std::string& key);  // reset, key bound as ?1
  void Finish(sqlite3_stmt* statement, const char* what, const std::string& key);  // steps a write

  sqlite3* _db;
  std::unique_ptr<sqlite3_stmt, StatementDeleter> _statements[int(Statement::Count)];
};
