// FaultyVfs: while it lives, SQLite's default file system passes through this one, which can
// make writes fail as on a full disk (SQLITE_FULL, and the WAL index cannot grow) or reads fail
// with an I/O error. The faults start when armed, so a test can build a sound store first.
#pragma once

#include <sqlite3.h>

#include <cstring>

// Registers a copy of SQLite's default VFS as the new default and forwards its file calls to the
// one it replaced, returning an error code instead when the armed fault matches the call. Open
// lays each file out as a small header followed by the real file's own storage, and the functions
// set by Wrap step from the first to the second. They find the fault through the header's owner
// pointer, so Arm also affects files that are already open. The object must outlive the
// connections opened through it, because their method table and fault flag live inside it.
class FaultyVfs {
public:
  enum class Fault { None, DiskFull, ReadError };

  FaultyVfs() {
    _real = sqlite3_vfs_find(nullptr);
    _vfs = *_real;
    _vfs.zName = "vantrel-faulty";
    // SQLite allocates this many bytes per file, so the size must cover the header and the real
    // file behind it.
    _vfs.szOsFile = int(sizeof(File)) + _real->szOsFile;
    _vfs.pAppData = this;
    _vfs.xOpen = &Open;
    sqlite3_vfs_register(&_vfs, 1);
  }
  ~FaultyVfs() {
    sqlite3_vfs_unregister(&_vfs);
    // Registering again with 1 makes the real VFS the default once more.
    sqlite3_vfs_register(_real, 1);
  }
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  void Arm(Fault fault) { _fault = fault; }

private:
  struct File {
    // Must stay the first member: SQLite holds a sqlite3_file pointer, and F casts it straight to
    // File.
    sqlite3_file base;
    FaultyVfs* owner;
    // The real file begins at the first byte after this header, inside the same allocation.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static File* F(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
  static Fault FaultOf(sqlite3_file* f) { return F(f)->owner->_fault; }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
    File* f = F(file);
    std::memset(f, 0, sizeof(File));
    f->owner = self;
    // The real VFS is passed to its own xOpen rather than the copy, whose pAppData now points to
    // this object.
    const int rc = self->_real->xOpen(self->_real, name, f->real(), flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so wrapping follows
    // the real pMethods and not rc. Otherwise the memset has left it null.
    if (f->real()->pMethods) {
      self->_methods = *f->real()->pMethods;
      Wrap(self->_methods);
      f->base.pMethods = &self->_methods;
    }
    return rc;
  }

  static void Wrap(sqlite3_io_methods& m) {
    m.xClose = [](sqlite3_file* f) { return F(f)->real()->pMethods->xClose(F(f)->real()); };
    m.xRead = [](sqlite3_file* f, void* data, int n, sqlite3_int64 at) {
      if (FaultOf(f) == Fault::ReadError) return SQLITE_IOERR_READ;
      return F(f)->real()->pMethods->xRead(F(f)->real(), data, n, at);
    };
    m.xWrite = [](sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
      if (FaultOf(f) == Fault::DiskFull) return SQLITE_FULL;
      return F(f)->real()->pMethods->xWrite(F(f)->real(), data, n, at);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return F(f)->real()->pMethods->xTruncate(F(f)->real(), size); };
    m.xSync = [](sqlite3_file* f, int flags) { return F(f)->real()->pMethods->xSync(F(f)->real(), flags); };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return F(f)->real()->pMethods->xFileSize(F(f)->real(), size); };
    m.xLock = [](sqlite3_file* f, int level) { return F(f)->real()->pMethods->xLock(F(f)->real(), level); };
    m.xUnlock = [](sqlite3_file* f, int level) { return F(f)->real()->pMethods->xUnlock(F(f)->real(), level); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return F(f)->real()->pMethods->xCheckReservedLock(F(f)->real(), out);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return F(f)->real()->pMethods->xFileControl(F(f)->real(), op, arg);
    };
    m.xSectorSize = [](sqlite3_file* f) { return F(f)->real()->pMethods->xSectorSize(F(f)->real()); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) {
      return F(f)->real()->pMethods->xDeviceCharacteristics(F(f)->real());
    };
    // The shared-memory methods exist from version 2 and the fetch methods from version 3, so
    // older tables are left as copied.
    if (m.iVersion < 2) return;
    m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
      // A full disk cannot give the WAL index the room it needs.
      if (FaultOf(f) == Fault::DiskFull) return SQLITE_IOERR_SHMSIZE;
      return F(f)->real()->pMethods->xShmMap(F(f)->real(), page, size, extend, out);
    };
    m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
      return F(f)->real()->pMethods->xShmLock(F(f)->real(), offset, n, flags);
    };
    m.xShmBarrier = [](sqlite3_file* f) { F(f)->real()->pMethods->xShmBarrier(F(f)->real()); };
    m.xShmUnmap = [](sqlite3_file* f, int drop) { return F(f)->real()->pMethods->xShmUnmap(F(f)->real(), drop); };
    if (m.iVersion < 3) return;
    m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
      *out = nullptr;  // no memory map: every read goes through xRead, where faults are made
      (void)f, (void)at, (void)n;
      return SQLITE_OK;
    };
    m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
      return p ? F(f)->real()->pMethods->xUnfetch(F(f)->real(), at, p) : SQLITE_OK;
    };
  }

  sqlite3_vfs* _real = nullptr;
  sqlite3_vfs _vfs{};
  sqlite3_io_methods _methods{};
  Fault _fault = Fault::None;
};
