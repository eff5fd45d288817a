/*
 * Reads a whole file into memory under a size limit and explains each refusal in words.
 * DataFileProblem judges a path by its metadata alone, while ReadDataFile opens first and judges
 * the open descriptor. Both describe a wrong kind of file through KindProblem, and the reader
 * sends its failures through Fail, which puts the path in front of the reason.
 */
#include "platform/io/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace gy {

namespace {

std::string KindProblem(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory, not a regular file";
  if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
  if (S_ISSOCK(mode)) return "is a socket, not a regular file";
  return "is not a regular file";
}

std::string SizeProblem(std::size_t maxBytes) {
  return fmt::format("is larger than {} bytes", maxBytes);
}

// Returns false in every case, so a caller can report and leave in one statement; a null `error`
// drops the message.
bool Fail(std::string* error, const std::string& path, const std::string& why) {
  if (error) *error = fmt::format("{} {}", path, why);
  return false;
}

}  // namespace

// The reasons here leave out the path. nullopt speaks of the kind of file only: its size and the
// right to open it are not checked.
std::optional<std::string> DataFileProblem(const std::string& path) {
  if (path.empty()) return "names no file";
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return fmt::format("cannot be read: {}", std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return KindProblem(st.st_mode);
  return std::nullopt;
}

bool ReadDataFile(const std::string& path, std::string& text, std::string* error, std::size_t maxBytes) {
  if (path.empty()) return Fail(error, "\"\"", "names no file");
  // O_NONBLOCK: should the path turn into a FIFO after any check, opening it still returns at
  // once; fstat of the open file then decides, so nothing can change between check and read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(error, path, fmt::format("cannot be opened: {}", std::strerror(errno)));
  struct stat st {};
  bool ok = true;
  std::string why;
  if (::fstat(fd, &st) != 0) {
    ok = false;
    why = fmt::format("cannot be read: {}", std::strerror(errno));
  } else if (!S_ISREG(st.st_mode)) {
    ok = false;
    why = KindProblem(st.st_mode);
  } else if (static_cast<std::size_t>(st.st_size) > maxBytes) {
    ok = false;
    why = SizeProblem(maxBytes);
  }
  std::string out;
  if (ok) {
    // The reported size only saves reallocations; the loop reads until end of file, whatever that
    // size was.
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      // A signal interrupted the read before any data came; trying again loses nothing.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ok = false;
        why = fmt::format("cannot be read: {}", std::strerror(errno));
        break;
      }
      if (n == 0) break;
      // A file that grows while it is read is held to the same limit.
      if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
        ok = false;
        why = SizeProblem(maxBytes);
        break;
      }
      out.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (!ok) return Fail(error, path, why);
  // Assigned only on success, so after a failure the caller's `text` is as it was.
  text = std::move(out);
  return true;
}

}  // namespace gy
