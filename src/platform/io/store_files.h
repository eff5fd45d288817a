// Store files: what the preference store's files on disk look like before SQLite opens them,
// and moving damaged ones aside.
//
// SQLite takes some bad files quietly: a zero-length file for a new database, and any `-wal`
// beside a database for that database's own (it applies its pages whatever database wrote
// them). The store looks first. Every write transaction of the store also rewrites the
// database's first page, which carries a tag of the store in its application id; so each
// `-wal` the store wrote holds a first page with that tag, and one that does not was written
// for another database.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <system_error>

namespace gy {

enum class StoreFile {
  Absent,         // no file: a new store
  Empty,          // zero bytes: a truncated store, or one never written
  NotADatabase,   // does not begin with the database header
  NotARegularFile,  // a FIFO, a directory, a device, a socket: opening it may wait for ever
  Database,
};

// Looks at the file without opening anything but a regular file, so a FIFO never blocks.
StoreFile InspectStoreFile(const std::string& path);

// The store's tag in the database header of the file itself (0: none, a store of an older
// build or a file that was never tagged).
std::uint32_t StoreFileTag(const std::string& path);
// The tag a new store at `path` gets: never 0, and different for different paths.
std::uint32_t NewStoreTag(const std::string& path);

enum class WalVerdict {
  None,     // no `-wal`, or one that holds no committed transaction
  Ours,     // its transactions carry the store's tag
  Unknown,  // the store has no tag yet, so the `-wal` cannot be checked
  Foreign,  // written for another database
};

// Reads `path + "-wal"` as SQLite would (header, salts, checksums, the last commit) and
// checks its first pages against the tag of the file at `path`.
WalVerdict CheckWal(const std::string& path);

// Renames the files `path + suffix` (the first suffix must exist; the others move when they
// do) to `path + "." + label + "-N" + suffix`, N the first number not yet taken, so a set of
// files set aside stays whole and nothing earlier is overwritten. Returns
// `path + "." + label + "-N"`; `ec` tells why the first file could not be moved (then
// nothing was).
std::string SetAside(const std::string& path, std::initializer_list<const char*> suffixes, const std::string& label,
                     std::error_code& ec);

}  // namespace gy
