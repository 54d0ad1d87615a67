#include "server/ServerStore.h"

#include <sqlite3.h>

#include <filesystem>

#include "server/ServerLog.h"

namespace {
// One prepared statement, finalised when it goes.
class Statement {
public:
  Statement(sqlite3* db, const char* sql) : _db(db) {
    // A failed prepare leaves a null statement: binds and Reset then do nothing and Step gives
    // SQLITE_ERROR, so checking the step's result is enough.
    if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) {
      ServerLog::Warning(std::string("store: cannot prepare: ") + sqlite3_errmsg(db));
      _stmt = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(_stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return _stmt != nullptr; }
  void Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so it need not outlive the call.
    if (_stmt) sqlite3_bind_text(_stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
  }
  void Bind(int index, int64_t value) {
    if (_stmt) sqlite3_bind_int64(_stmt, index, value);
  }
  int Step() {
    if (!_stmt) return SQLITE_ERROR;
    const int rc = sqlite3_step(_stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ServerLog::Warning(std::string("store: ") + sqlite3_errmsg(_db));
    return rc;
  }
  // A stepped statement has to be reset before it can be bound again for the next row.
  void Reset() {
    if (_stmt) {
      sqlite3_reset(_stmt);
      sqlite3_clear_bindings(_stmt);
    }
  }
  sqlite3_stmt* get() const { return _stmt; }

private:
  sqlite3* _db;
  sqlite3_stmt* _stmt = nullptr;
};

bool Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
  ServerLog::Warning(std::string("store: ") + (error ? error : "failed") + " in: " + sql);
  sqlite3_free(error);
  return false;
}

// WITHOUT ROWID stores events directly in (install, seq) order, without a second index for the
// key.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS names ("
    "  id INTEGER PRIMARY KEY, country TEXT NOT NULL, name TEXT NOT NULL, added_ms INTEGER NOT NULL,"
    "  UNIQUE (country, name));"
    "CREATE TABLE IF NOT EXISTS events ("
    "  install TEXT NOT NULL, seq INTEGER NOT NULL, name TEXT NOT NULL, at_ms INTEGER NOT NULL,"
    "  received_ms INTEGER NOT NULL, client TEXT NOT NULL, PRIMARY KEY (install, seq)) WITHOUT ROWID;";
}  // namespace

std::unique_ptr<ServerStore> ServerStore::Open(const std::string& dataDir) {
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  const std::string path = (std::filesystem::path(dataDir) / "vantrel-server.sqlite").string();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    ServerLog::Warning("store: cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
    // Even a failed open can leave a handle that must be closed; closing null does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  // Waits up to two seconds for a lock held by another connection before giving up.
  sqlite3_busy_timeout(db, 2000);
  if (!Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;") || !Exec(db, kSchema)) {
    sqlite3_close(db);
    return nullptr;
  }
  return std::unique_ptr<ServerStore>(new ServerStore(db));
}

// Statements live only inside the methods, so none is left open here to make the close fail.
ServerStore::~ServerStore() { sqlite3_close(_db); }

ServerStore::Insert ServerStore::AddName(const std::string& country, const std::string& name, int64_t nowMs) {
  std::lock_guard<std::mutex> hold(_lock);
  Statement insert(_db, "INSERT OR IGNORE INTO names (country, name, added_ms) VALUES (?1, ?2, ?3)");
  insert.Bind(1, country);
  insert.Bind(2, name);
  insert.Bind(3, nowMs);
  if (insert.Step() != SQLITE_DONE) return Insert::Failed;
  return sqlite3_changes(_db) > 0 ? Insert::Added : Insert::AlreadyThere;
}

std::vector<std::string> ServerStore::Names(const std::string& country) {
  std::lock_guard<std::mutex> hold(_lock);
  Statement select(_db, "SELECT name FROM names WHERE country = ?1 ORDER BY id DESC LIMIT ?2");
  select.Bind(1, country);
  select.Bind(2, int64_t(kNamesAnswered));
  std::vector<std::string> names;
  while (select.Step() == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    // The byte count keeps text with an embedded null whole; it is asked for after the text, when
    // it means UTF-8 bytes.
    names.emplace_back(text ? text : "", size_t(sqlite3_column_bytes(select.get(), 0)));
  }
  return names;
}

// One transaction covers the batch, so a failure at the fifth event also undoes the first four.
// Sending seq 17 to 19 when 17 is already stored returns 2; an empty batch returns 0, and -1 means
// failure.
int ServerStore::AddEvents(const EventBatch& batch, const std::string& clientAddress, int64_t nowMs) {
  std::lock_guard<std::mutex> hold(_lock);
  if (!Exec(_db, "BEGIN IMMEDIATE")) return -1;
  Statement insert(_db,
                   "INSERT OR IGNORE INTO events (install, seq, name, at_ms, received_ms, client)"
                   " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  int added = 0;
  bool ok = insert.ok();
  for (const AnalyticsEvent& event : batch.events) {
    if (!ok) break;
    insert.Bind(1, batch.install);
    insert.Bind(2, event.seq);
    insert.Bind(3, event.name);
    insert.Bind(4, event.atMs);
    insert.Bind(5, nowMs);
    insert.Bind(6, clientAddress);
    ok = insert.Step() == SQLITE_DONE;
    added += sqlite3_changes(_db);
    insert.Reset();
  }
  if (!ok || !Exec(_db, "COMMIT")) {
    Exec(_db, "ROLLBACK");
    return -1;
  }
  return added;
}

// Gives -1 when the query fails, so 0 does mean an empty table.
int64_t ServerStore::Count(const char* sql) {
  std::lock_guard<std::mutex> hold(_lock);
  Statement count(_db, sql);
  return count.Step() == SQLITE_ROW ? sqlite3_column_int64(count.get(), 0) : -1;
}

int64_t ServerStore::NameCount() { return Count("SELECT COUNT(*) FROM names"); }
int64_t ServerStore::EventCount() { return Count("SELECT COUNT(*) FROM events"); }
