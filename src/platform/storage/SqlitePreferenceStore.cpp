#include "platform/storage/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kTag = "STORAGE";
constexpr int kBusyTimeoutMs = 200;  // another process holding the file: give up soon, frames wait

enum ValueType : int { kInt = 0, kFloat = 1, kText = 2, kAnyType = -1 };

constexpr const char* kStatementSql[] = {
    "SELECT type, value FROM prefs WHERE key = ?1",
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

// Runs `sql` (a pragma) and gives the first column of its first row; a result code.
int QueryText(sqlite3* db, const char* sql, std::string& result) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      result = text ? reinterpret_cast<const char*>(text) : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      result.clear();
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(statement);
  return rc;
}

bool IsDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

// "<path>.damaged-20260101T120000Z" (with "-2", "-3", ... when taken).
std::string AsideName(const std::string& path) {
  char stamp[32] = "unknown";
  const std::time_t now = std::time(nullptr);
  if (std::tm utc{}; gmtime_r(&now, &utc)) std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = path + ".damaged-" + stamp;
  std::string name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n)
    name = base + "-" + std::to_string(n);
  return name;
}

// Renames the database and its -wal and -shm files aside; the new name, or empty on failure.
std::string SetAside(const std::string& path) {
  const std::string aside = AsideName(path);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    Log::Error(kTag, "could not rename " + path + " aside: " + ec.message());
    return "";
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    if (!fs::exists(path + suffix, ec)) continue;
    fs::rename(path + suffix, aside + suffix, ec);
    if (ec) Log::Error(kTag, "could not rename " + path + suffix + " aside: " + ec.message());
  }
  return aside;
}
}  // namespace

void SqlitePreferenceStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenAs(const std::string& path, bool readOnly, bool uri,
                                                                     std::string& error, int& code) {
  sqlite3* db = nullptr;
  const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                    (uri ? SQLITE_OPEN_URI : 0);
  code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  // The store owns the handle from here on, even a failed one, so every path closes it.
  // A file the system would not open for writing is opened read-only by SQLite itself.
  std::unique_ptr<SqlitePreferenceStore> store(
      new SqlitePreferenceStore(db, readOnly || (db && code == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1)));
  if (code == SQLITE_OK) code = store->Setup(error);
  else error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  code &= 0xff;
  if (code != SQLITE_OK) return nullptr;
  return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path,
                                                                   std::string& error, int& code) {
  auto store = OpenAs(path, false, false, error, code);
  if (store || IsDamage(code) || code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_NOMEM) return store;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return nullptr;
  // It cannot be written (a read-only file or folder, a full disk, an I/O error on write):
  // read it as it is. Without a writable folder SQLite cannot make the WAL's index file, and
  // then only an immutable open reads the database.
  const std::string writeError = error;
  const int writeCode = code;
  store = OpenAs(path, true, false, error, code);
  if (!store && !IsDamage(code)) {
    char* uri = sqlite3_mprintf("file:%q?immutable=1", fs::absolute(path, ec).c_str());
    store = OpenAs(uri ? uri : "", true, true, error, code);
    sqlite3_free(uri);
  }
  if (!store && !IsDamage(code)) {  // report the first failure: it is the one that matters
    error = writeError;
    code = writeCode;
  }
  return store;
}

int SqlitePreferenceStore::Setup(std::string& error) {
  auto fail = [&](int rc, const std::string& what) {
    error = what + ": " + sqlite3_errmsg(_db);
    return rc;
  };
  sqlite3_busy_timeout(_db, kBusyTimeoutMs);

  if (!_readOnly) {
    // WAL first: it is also the first read of the file, where a non-database shows itself.
    std::string mode;
    if (int rc = QueryText(_db, "PRAGMA journal_mode=WAL", mode)) return fail(rc, "journal_mode");
    if (mode != "wal") {
      error = "journal_mode stays '" + mode + "'";
      return SQLITE_CANTOPEN;
    }
    if (int rc = sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr))
      return fail(rc, "synchronous");
  }

  // The store is small (a few hundred rows), so a full check of every page and index on open
  // is cheap, and it finds damage now rather than as a lost value in the middle of a match.
  std::string check;
  if (int rc = QueryText(_db, "PRAGMA integrity_check", check)) return fail(rc, "integrity_check");
  if (check != "ok") {
    error = "integrity_check: " + check;
    return SQLITE_CORRUPT;
  }

  if (_readOnly) {
    std::string table;
    if (int rc = QueryText(_db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", table))
      return fail(rc, "schema");
    _hasTable = !table.empty();
    if (!_hasTable) return SQLITE_OK;
  } else if (int rc = sqlite3_exec(_db,
                                   "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL,"
                                   " type INTEGER NOT NULL, value) WITHOUT ROWID",
                                   nullptr, nullptr, nullptr)) {
    return fail(rc, "create table");
  }

  for (int i = 0; i < int(Statement::Count); ++i) {
    sqlite3_stmt* statement = nullptr;
    if (int rc = sqlite3_prepare_v3(_db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statement,
                                    nullptr)) {
      // A "prefs" table of another shape is not our file: damaged, as far as the game goes.
      return fail(rc == SQLITE_ERROR ? SQLITE_NOTADB : rc, "prepare");
    }
    _statements[i].reset(statement);
  }
  return SQLITE_OK;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  for (auto& statement : _statements) statement.reset();
  sqlite3_close(_db);  // closing the last connection checkpoints the WAL into the main file
}

sqlite3_stmt* SqlitePreferenceStore::Begin(Statement which, const std::string& key) {
  sqlite3_stmt* statement = _statements[int(which)].get();
  sqlite3_reset(statement);
  sqlite3_bind_text(statement, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
  return statement;
}

bool SqlitePreferenceStore::Finish(sqlite3_stmt* statement, const char* what, const std::string& key) {
  const int rc = sqlite3_step(statement);
  const bool done = rc == SQLITE_DONE;
  if (!done && !_writeFailed)
    Log::Error(kTag, std::string("could not ") + what + " '" + key + "': " + sqlite3_errmsg(_db) +
                         "; progress is kept for this run only");
  sqlite3_reset(statement);
  if (!done) _writeFailed = true;
  return done;
}

const std::optional<SqlitePreferenceStore::Value>* SqlitePreferenceStore::Unsaved(const std::string& key) const {
  if (_unsaved.empty()) return nullptr;
  const auto it = _unsaved.find(key);
  return it == _unsaved.end() ? nullptr : &it->second;
}

template <typename T>
bool SqlitePreferenceStore::GetUnsaved(const std::optional<Value>& kept, T& out) const {
  const T* value = kept ? std::get_if<T>(&*kept) : nullptr;
  if (value) out = *value;
  return value != nullptr;
}

void SqlitePreferenceStore::Keep(const std::string& key, std::optional<Value> value) { _unsaved[key] = std::move(value); }

bool SqlitePreferenceStore::Write(const std::string& key, const Value& value) {
  if (_readOnly) return false;
  sqlite3_stmt* statement = Begin(Statement::Set, key);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(statement, 2, kInt);
    sqlite3_bind_int64(statement, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(statement, 2, kFloat);
    sqlite3_bind_double(statement, 3, double(*f));  // every float is exact as a double
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_int(statement, 2, kText);
    sqlite3_bind_text(statement, 3, text.data(), int(text.size()), SQLITE_TRANSIENT);
  }
  return Finish(statement, "store", key);
}

sqlite3_stmt* SqlitePreferenceStore::FindRow(const std::string& key, int type) {
  if (!_hasTable || _unsavedClearsAll) return nullptr;
  sqlite3_stmt* statement = Begin(Statement::Get, key);
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW && (type == kAnyType || sqlite3_column_int(statement, 0) == type)) return statement;
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    Log::Error(kTag, "could not read '" + key + "': " + sqlite3_errmsg(_db));
  sqlite3_reset(statement);
  return nullptr;
}

bool SqlitePreferenceStore::GetInt(const std::string& key, int& out) {
  if (const auto* kept = Unsaved(key)) return GetUnsaved(*kept, out);
  sqlite3_stmt* row = FindRow(key, kInt);
  if (!row) return false;
  out = int(sqlite3_column_int64(row, 1));
  sqlite3_reset(row);
  return true;
}

bool SqlitePreferenceStore::GetFloat(const std::string& key, float& out) {
  if (const auto* kept = Unsaved(key)) return GetUnsaved(*kept, out);
  sqlite3_stmt* row = FindRow(key, kFloat);
  if (!row) return false;
  // SQLite stores a NaN as NULL; reading it back as NaN keeps the round trip exact.
  out = sqlite3_column_type(row, 1) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                   : float(sqlite3_column_double(row, 1));
  sqlite3_reset(row);
  return true;
}

bool SqlitePreferenceStore::GetString(const std::string& key, std::string& out) {
  if (const auto* kept = Unsaved(key)) return GetUnsaved(*kept, out);
  sqlite3_stmt* row = FindRow(key, kText);
  if (!row) return false;
  const auto* text = static_cast<const char*>(sqlite3_column_blob(row, 1));
  out.assign(text ? text : "", size_t(sqlite3_column_bytes(row, 1)));
  sqlite3_reset(row);
  return true;
}

// A value saved while an unsaved DeleteAll hides the file stays in memory too: the file's
// other keys must stay hidden, so reads of this one cannot go to the file either.
void SqlitePreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }
void SqlitePreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, Value(value)); }

void SqlitePreferenceStore::Set(const std::string& key, Value value) {
  if (Write(key, value) && !_unsavedClearsAll) _unsaved.erase(key);
  else Keep(key, std::move(value));
}

bool SqlitePreferenceStore::HasKey(const std::string& key) {
  if (const auto* kept = Unsaved(key)) return kept->has_value();
  sqlite3_stmt* row = FindRow(key, kAnyType);
  if (row) sqlite3_reset(row);
  return row != nullptr;
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
  const bool saved = !_readOnly && Finish(Begin(Statement::Delete, key), "delete", key);
  if (saved && !_unsavedClearsAll) _unsaved.erase(key);
  else Keep(key, std::nullopt);
}

void SqlitePreferenceStore::DeleteAll() {
  bool saved = false;
  if (!_readOnly) {
    sqlite3_stmt* statement = _statements[int(Statement::DeleteAll)].get();
    sqlite3_reset(statement);
    saved = Finish(statement, "delete", "every key");
  }
  _unsaved.clear();
  _unsavedClearsAll = !saved;
}

std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::string& path) {
  std::error_code ec;
  if (const fs::path folder = fs::path(path).parent_path(); !folder.empty()) fs::create_directories(folder, ec);

  std::string error;
  int code = SQLITE_OK;
  if (auto store = SqlitePreferenceStore::Open(path, error, code)) {
    if (store->IsReadOnly())
      Log::Warning(kTag, "the preference store " + path + " can only be read: progress is kept for this run only");
    return store;
  }
  Log::Error(kTag, "cannot open the preference store " + path + ": " + error);

  // Only damage the database itself reports moves the file: a full disk, an I/O error, a lock
  // or a missing folder says nothing about what the file holds.
  if (!IsDamage(code) || !fs::is_regular_file(path, ec)) return nullptr;
  const std::string aside = SetAside(path);
  if (aside.empty()) return nullptr;
  Log::Warning(kTag, "the unreadable preference store is kept as " + aside + "; starting empty");

  if (auto store = SqlitePreferenceStore::Open(path, error, code)) return store;
  Log::Error(kTag, "cannot create a preference store at " + path + ": " + error);
  return nullptr;
}
