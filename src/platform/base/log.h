// Log: the game's single-line log. Every line has a level (info, warning, error) and is
// kept in memory for tests and the automation driver's `log` command, and appended to a file
// in the data directory when one is attached. Lines carry no wall-clock time, so a headless
// run writes the same log every time. When the file cannot be opened, warnings and errors go
// to standard error instead, so a run whose log is lost still shows what went wrong.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace gy {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Appends every later line to this file; returns false when it cannot, and from then on
  // warnings and errors (that one first) also go to standard error.
  bool AttachFile(const std::string& path);
  // Also echo lines to standard error (the desktop program does; the driver does not).
  void SetEcho(bool echo) { echo_ = echo; }

  void Write(LogLevel level, std::string_view text);
  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  template <class... A>
  void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

  const std::vector<LogLine>& lines() const { return lines_; }
  // Lines written since the previous call (the driver's `log`).
  std::vector<LogLine> TakeNew();
  bool Contains(std::string_view fragment) const;
  int CountErrors() const;

  static const char* LevelName(LogLevel level);

 private:
  std::vector<LogLine> lines_;
  std::size_t taken_ = 0;
  std::FILE* file_ = nullptr;
  bool echo_ = false;
  bool problems_to_stderr_ = false;  // the log file could not be opened
};

}  // namespace gy
