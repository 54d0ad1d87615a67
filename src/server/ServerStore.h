// ServerStore: the server's data in one SQLite file (DIR/vantrel-server.sqlite): the names
// players submitted, per country, and the analytics events received.
//
// - Every statement binds its values; no outside text is ever part of SQL.
// - A name is stored once per country; an event once per (install, seq).
// - Each change is one transaction (WAL, synchronous=NORMAL): a batch is stored whole or not
//   at all, and what was answered with 2xx survives a kill of the server.
// Safe from every request thread (one connection behind a lock).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/EventBatch.h"

struct sqlite3;

class ServerStore {
public:
  static constexpr int kNamesAnswered = 100;  // the newest names of a country, at most

  // Opens or creates the file; none with a log line when it cannot.
  static std::unique_ptr<ServerStore> Open(const std::string& dataDir);
  ~ServerStore();
  ServerStore(const ServerStore&) = delete;
  ServerStore& operator=(const ServerStore&) = delete;

  enum class Insert { Added, AlreadyThere, Failed };
  Insert AddName(const std::string& country, const std::string& name, int64_t nowMs);
  std::vector<std::string> Names(const std::string& country);  // newest first
  // Stores the batch's new events; -1 when the store failed (nothing stored then).
  int AddEvents(const EventBatch& batch, const std::string& clientAddress, int64_t nowMs);

  // For tests and the operator: row counts.
  int64_t NameCount();
  int64_t EventCount();

private:
  explicit ServerStore(sqlite3* db) : _db(db) {}
  int64_t Count(const char* sql);

  sqlite3* _db;
  std::mutex _lock;
};
