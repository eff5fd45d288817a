// Data files: the one way the game reads a whole file it did not write itself (levels.json,
// settings files, the later tables of the missions).
//
// A data file is read only when it is a regular file no larger than a few megabytes. A FIFO
// would block the frame until someone writes to it, a link to /dev/zero would fill memory, a
// directory reads as an error from deep inside the stream library: each is refused up front
// with a message naming the file and the reason, and the caller falls back (the level
// table's built-in levels) or stops with a usage error (`--settings`).
//
//   std::string text, why;
//   if (!ReadDataFile(path, text, &why)) log.Errorf("LevelTable: cannot read {}", why);
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace gy {

// Large enough for any table the game ships, small enough that a wrong file costs nothing.
inline constexpr std::size_t kMaxDataFileBytes = 4u << 20;

// Why `path` cannot be a data file ("is a directory, not a regular file", "cannot be read:
// No such file or directory", "names no file" for the empty path), or nullopt for a regular
// file.
// Nothing is opened, so a FIFO is never waited on.
std::optional<std::string> DataFileProblem(const std::string& path);

// Reads the whole file into `text`. False with `error` set ("levels.json is a FIFO, not a
// regular file") when it is not a regular file, is larger than `maxBytes` or cannot be read.
bool ReadDataFile(const std::string& path, std::string& text, std::string* error = nullptr,
                  std::size_t maxBytes = kMaxDataFileBytes);

}  // namespace gy
