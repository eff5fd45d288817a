/*
 * Wraps SQLite's default VFS and makes chosen operations fail, so tests can meet a full disk or a
 * read-only file or directory without having one. FaultVfsName registers the wrapper on first use
 * and returns the name to open a database with; SetStoreFault picks the fault. Open places the
 * default VFS's file behind ours and installs g_methods, after which each file call passes through
 * here to the real file. The faults themselves sit in Write, ShmMap, Open, Delete and Access.
 */
#include "platform/io/fault_vfs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <string>

namespace gy::test {

namespace {

// One fault at a time for the whole process, shared by all files; atomic, so it can be switched
// while another thread is inside SQLite.
std::atomic<StoreFault> g_fault{StoreFault::None};
sqlite3_vfs* g_real = nullptr;
// SQLite keeps pointers to this and to g_methods, so both need to live as long as the process.
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;

// Our file, with the default VFS's file right behind it in the same allocation.
struct FaultFile {
  // Must stay the first member: SQLite passes a sqlite3_file pointer, and Real casts it straight
  // to FaultFile.
  sqlite3_file base;
  sqlite3_file* real;
  // Not copied, since SQLite keeps the name valid until xClose; null for a temporary file.
  const char* name;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }
bool Is(StoreFault f) { return g_fault.load() == f; }

bool Exists(const char* path) {
  struct stat st;
  return path != nullptr && stat(path, &st) == 0;
}

long long SizeOf(const std::string& path) {
  struct stat st;
  // A missing file gives -1, which is below any size asked for, so ShmMap treats it as needing to
  // grow.
  return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

int Close(sqlite3_file* f) {
  const int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
  return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), p, n, at); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  // Refuses overwrites as well as growth, while truncating and syncing still go through.
  if (Is(StoreFault::DiskFull)) return SQLITE_FULL;
  return Real(f)->pMethods->xWrite(Real(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReserved(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int Characteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
  const char* name = reinterpret_cast<FaultFile*>(f)->name;
  const std::string shm = std::string(name ? name : "") + "-shm";
  // The default VFS makes and grows the shared-memory file itself, so the faults meet it here.
  if (Is(StoreFault::ReadOnlyDir) && !Exists(shm.c_str())) return SQLITE_CANTOPEN;
  // Pages count from 0, so page 1 of 32768 bytes needs a file of 65536. A file already that long
  // needs no new space and is mapped even on a full disk.
  if (Is(StoreFault::DiskFull) && extend && SizeOf(shm) < static_cast<long long>(page + 1) * pageSize) {
    return SQLITE_IOERR_SHMSIZE;
  }
  return Real(f)->pMethods->xShmMap(Real(f), page, pageSize, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* ours = reinterpret_cast<FaultFile*>(file);
  // SQLite calls xClose after a failed open if the methods are set, so they stay null until the
  // real open succeeds.
  ours->base.pMethods = nullptr;
  // Points just past our struct, into the room that Register reserved through szOsFile.
  ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
  ours->name = name;
  // Files that already exist still open; only making a new one fails. A null name counts as
  // missing, so temporary files are refused too.
  if (Is(StoreFault::ReadOnlyDir) && (flags & SQLITE_OPEN_CREATE) != 0 && !Exists(name)) return SQLITE_CANTOPEN;
  if (Is(StoreFault::ReadOnlyFile) && (flags & SQLITE_OPEN_MAIN_DB) != 0 && (flags & SQLITE_OPEN_READWRITE) != 0) {
    // Downgrades the open instead of failing it. CREATE goes as well because it is only valid
    // together with READWRITE. Journal and WAL files lack the MAIN_DB flag and keep their own
    // flags.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  const int rc = g_real->xOpen(g_real, name, ours->real, flags, outFlags);
  if (rc == SQLITE_OK) {
    // The methods version must follow the default file's so SQLite asks for what it has.
    g_methods.iVersion = ours->real->pMethods->iVersion;
    ours->base.pMethods = &g_methods;
  }
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  // Removing a file changes its directory, so ReadOnlyFile does not block it.
  if (Is(StoreFault::ReadOnlyDir)) return SQLITE_IOERR_DELETE;
  return g_real->xDelete(g_real, name, syncDir);
}

int Access(sqlite3_vfs*, const char* name, int what, int* out) {
  const int rc = g_real->xAccess(g_real, name, what, out);
  // Only the question about write access is overruled; a check for existence keeps the real
  // answer.
  if (what == SQLITE_ACCESS_READWRITE && (Is(StoreFault::ReadOnlyFile) || Is(StoreFault::ReadOnlyDir))) *out = 0;
  return rc;
}

void Register() {
  g_real = sqlite3_vfs_find(nullptr);
  // Starting from a copy keeps the default's version, pAppData and every entry not replaced below.
  g_vfs = *g_real;
  g_vfs.zName = "gearyard-test-faults";
  // SQLite allocates this many bytes per open file: ours first, then the default VFS's.
  g_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_real->szOsFile;
  g_vfs.pNext = nullptr;
  g_vfs.xOpen = Open;
  g_vfs.xDelete = Delete;
  g_vfs.xAccess = Access;
  // Version 3 covers the methods up to Fetch and Unfetch; Open then sets it to the version the
  // real file reports.
  g_methods = sqlite3_io_methods{3,        Close,       Read,    Write,        Truncate,   Sync,
                                 FileSize, Lock,        Unlock,  CheckReserved, FileControl, SectorSize,
                                 Characteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch,
                                 Unfetch};
  // The 0 keeps the default VFS as it is, so only connections that ask for this one by name meet
  // the faults.
  sqlite3_vfs_register(&g_vfs, 0);
}

}  // namespace

const char* FaultVfsName() {
  // A static initialiser runs once even if threads race to the first call, and g_vfs is filled
  // before its name is read.
  static const bool registered = (Register(), true);
  (void)registered;
  return g_vfs.zName;
}

// Write and ShmMap see the change on their next call, even for files already open. ReadOnlyFile is
// looked at only in Open and Access, so set it before opening the database.
void SetStoreFault(StoreFault fault) { g_fault = fault; }

}  // namespace gy::test
