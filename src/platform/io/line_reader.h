// LineReader: command lines from a file descriptor (a script file, standard input), each held
// to a length limit, read without ever blocking past a stop request.
//
// A line longer than the limit is refused, not kept: its bytes are skipped up to the next
// line break and Next reports TooLong, so a 512 MB line costs a 64 KiB buffer. While no
// complete line has arrived, the reader waits in poll() and asks `stop` at least every 50 ms
// (a signal also cuts the wait short), so a quit is never stuck behind a read of standard
// input. End of input with a last line without a line break still yields that line.
//
//   LineReader reader(STDIN_FILENO);
//   std::string line;
//   while (reader.Next(line, -1, [] { return StopRequested(); }) == LineReader::Result::Line) Run(line);
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace gy {

class LineReader {
 public:
  // The longest command line a script may hold, line break not counted.
  static constexpr std::size_t kMaxLineBytes = 64 * 1024;

  enum class Result {
    Line,       // `line` holds the next line, without its line break
    TooLong,    // a line over the limit was skipped
    NoLineYet,  // the wait given ran out before a whole line arrived
    Stopped,    // `stop` became true while waiting
    End,        // no more input (end of file, or a read error)
  };

  // Does not own `fd`.
  explicit LineReader(int fd, std::size_t maxLineBytes = kMaxLineBytes) : fd_(fd), max_(maxLineBytes) {}

  // The next line. `waitMs` < 0 waits until a line, the end or a stop; 0 only takes what has
  // already arrived (a frame loop's use).
  Result Next(std::string& line, int waitMs = -1, const std::function<bool()>& stop = {});

  // Lines read so far, refused ones included (the number of the line Next last returned).
  long long lineNumber() const { return line_number_; }
  std::size_t maxLineBytes() const { return max_; }
  // What a refusal of the last line says when Next gave TooLong.
  std::string TooLongMessage() const;

 private:
  // Takes a complete line out of the buffer, if one is there.
  bool TakeLine(std::string& line, Result& result);
  // Reads what has arrived after waiting up to `waitMs`; false at the end of input.
  bool Fill(int waitMs, bool& gotData);

  int fd_;
  std::size_t max_;
  std::string buffer_;
  bool skipping_ = false;  // inside a line over the limit, until its line break
  bool end_ = false;
  long long line_number_ = 0;
};

}  // namespace gy
