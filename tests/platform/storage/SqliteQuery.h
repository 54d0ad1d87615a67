// SqliteQuery: the first column of the first row of one query on a database file, as text,
// for tests that check the store's file with SQLite itself. "(error)" when it cannot be run.
#pragma once

#include <sqlite3.h>

#include <string>

inline std::string SqliteQuery(const std::string& path, const char* sql) {
  std::string result = "(error)";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}
