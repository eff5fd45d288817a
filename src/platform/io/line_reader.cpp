/*
 * Splits the bytes of a descriptor into lines within a length limit. Next loops over two steps:
 * TakeLine looks for a result in the buffer, and when there is none Fill waits briefly and appends
 * what arrived. The state between calls is the buffer, the skipping flag and the end flag, so a
 * line may arrive in pieces over several calls.
 */
#include "platform/io/line_reader.h"

#include <fmt/format.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace gy {

namespace {

constexpr int kPollMs = 50;

}  // namespace

bool LineReader::TakeLine(std::string& line, Result& result) {
  const std::size_t nl = buffer_.find('\n');
  if (skipping_) {
    if (nl == std::string::npos) {
      buffer_.clear();
      return false;
    }
    buffer_.erase(0, nl + 1);
    skipping_ = false;
    ++line_number_;
    result = Result::TooLong;
    return true;
  }
  if (nl == std::string::npos) {
    // Exactly max_ bytes may still be a valid line whose break has not arrived, so only more than
    // that starts skipping.
    if (buffer_.size() > max_) {
      // Over the limit before its end: what is there goes, the rest is skipped as it comes.
      buffer_.clear();
      skipping_ = true;
    }
    return false;
  }
  // The whole line arrived before the limit was noticed, so it is refused here without entering
  // the skipping state.
  if (nl > max_) {
    buffer_.erase(0, nl + 1);
    ++line_number_;
    result = Result::TooLong;
    return true;
  }
  line.assign(buffer_, 0, nl);
  buffer_.erase(0, nl + 1);
  ++line_number_;
  result = Result::Line;
  return true;
}

bool LineReader::Fill(int waitMs, bool& gotData) {
  gotData = false;
  pollfd p{fd_, POLLIN, 0};
  const int ready = ::poll(&p, 1, waitMs);
  if (ready < 0) return errno == EINTR;  // a signal: the caller asks `stop` again
  if (ready == 0) return true;
  char chunk[16 * 1024];
  const ssize_t n = ::read(fd_, chunk, sizeof chunk);
  // EAGAIN comes from a non-blocking descriptor with nothing to read yet; neither case ends the
  // input.
  if (n < 0) return errno == EINTR || errno == EAGAIN;
  if (n == 0) return false;
  buffer_.append(chunk, static_cast<std::size_t>(n));
  gotData = true;
  return true;
}

LineReader::Result LineReader::Next(std::string& line, int waitMs, const std::function<bool()>& stop) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs < 0 ? 0 : waitMs);
  Result result = Result::End;
  for (;;) {
    if (TakeLine(line, result)) return result;
    if (end_) {
      // The input ended inside an overlong line; it is reported once, and the cleared flag lets
      // the next call return End.
      if (skipping_) {
        skipping_ = false;
        ++line_number_;
        return Result::TooLong;
      }
      if (buffer_.empty()) return Result::End;
      // The last line had no line break.
      line = std::move(buffer_);
      buffer_.clear();
      ++line_number_;
      return Result::Line;
    }
    // Asked only after the buffer gave no line, so lines already received are handed out before a
    // stop is seen.
    if (stop && stop()) return Result::Stopped;
    int wait = kPollMs;
    if (waitMs >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      // Short slices keep `stop` responsive: with 120 ms left the wait is 50, with 20 left it is
      // 20.
      wait = static_cast<int>(std::clamp<long long>(left, 0, kPollMs));
    }
    bool gotData = false;
    if (!Fill(wait, gotData)) end_ = true;
    // When data has just come, the loop goes round once more even past the deadline, as it may
    // complete a line.
    if (waitMs >= 0 && !gotData && !end_ && Clock::now() >= deadline) return Result::NoLineYet;
  }
}

std::string LineReader::TooLongMessage() const {
  return fmt::format("script line {} is longer than {} bytes; refused", line_number_, max_);
}

}  // namespace gy
