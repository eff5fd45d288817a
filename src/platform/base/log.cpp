#include "platform/base/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace gy {

Log::~Log() {
  if (file_ != nullptr) std::fclose(file_);
}

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

bool Log::AttachFile(const std::string& path) {
  // Opened without waiting: a FIFO that no one reads fails at once (ENXIO) instead of holding
  // start-up until a reader comes. Once open, writes block as a file's do. Close-on-exec, so a
  // program the game starts (the URL opener) holds no log file.
  std::FILE* f = nullptr;
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd >= 0) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    f = ::fdopen(fd, "a");
    if (f == nullptr) ::close(fd);
  }
  if (f == nullptr) {
    problems_to_stderr_ = true;
    Warning(fmt::format("log file {} cannot be opened: {}; warnings and errors go to standard error", path,
                        std::strerror(errno)));
    return false;
  }
  problems_to_stderr_ = false;
  if (file_ != nullptr) std::fclose(file_);
  file_ = f;
  return true;
}

void Log::Write(LogLevel level, std::string_view text) {
  // Single lines only: a message with line breaks is folded so readers can split on '\n'.
  std::string line(text);
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::replace(line.begin(), line.end(), '\r', ' ');
  if (file_ != nullptr) {
    fmt::print(file_, "{}: {}\n", LevelName(level), line);
    std::fflush(file_);
  }
  if (echo_ || (problems_to_stderr_ && level != LogLevel::Info)) fmt::print(stderr, "{}: {}\n", LevelName(level), line);
  lines_.push_back({level, std::move(line)});
  // A long play session must not grow the in-memory copy without bound; the file keeps all.
  constexpr std::size_t kKeep = 20000;
  if (lines_.size() > 2 * kKeep) {
    std::size_t drop = lines_.size() - kKeep;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
    taken_ = taken_ > drop ? taken_ - drop : 0;
  }
}

std::vector<LogLine> Log::TakeNew() {
  std::vector<LogLine> out(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
  taken_ = lines_.size();
  return out;
}

bool Log::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

int Log::CountErrors() const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

}  // namespace gy
