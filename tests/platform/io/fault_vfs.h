// FaultVfs: a SQLite VFS for tests that passes everything to the default VFS until a fault
// is switched on, so the preference store can meet what root (which tests run as) cannot
// be made to meet with chmod: a full disk, a read-only file, a read-only directory.
#pragma once

namespace gy::test {

enum class StoreFault {
  None,
  DiskFull,      // writes and growing the shared-memory file fail with SQLITE_FULL
  ReadOnlyFile,  // the database file opens read-only, as the default VFS does on EACCES
  ReadOnlyDir,   // no file can be made or deleted; existing ones open as usual
};

// The VFS's name for EngineConfig::storeVfs / PreferenceStore::Open (registered on first use).
const char* FaultVfsName();
void SetStoreFault(StoreFault fault);

// Switches a fault on for its lifetime.
class ScopedStoreFault {
 public:
  explicit ScopedStoreFault(StoreFault fault) { SetStoreFault(fault); }
  ~ScopedStoreFault() { SetStoreFault(StoreFault::None); }
  ScopedStoreFault(const ScopedStoreFault&) = delete;
  ScopedStoreFault& operator=(const ScopedStoreFault&) = delete;
};

}  // namespace gy::test
