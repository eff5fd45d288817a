// Script lines: each held to the limit, an over-long one refused without keeping it, and a
// wait for input that a stop request ends.
#include "platform/io/line_reader.h"

#include <unistd.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace gy {
namespace {

struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(fds), 0); }
  ~Pipe() {
    CloseWriter();
    ::close(fds[0]);
  }
  void Send(const std::string& text) const {
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
      ASSERT_GT(n, 0);
      done += static_cast<std::size_t>(n);
    }
  }
  void CloseWriter() {
    if (fds[1] >= 0) ::close(fds[1]);
    fds[1] = -1;
  }
  int fds[2] = {-1, -1};
};

TEST(LineReaderTest, LinesOverTheLimitAreRefusedAndTheNextOnesRead) {
  Pipe pipe;
  LineReader reader(pipe.fds[0], 8);
  // Written from a thread: the long line is larger than a pipe holds.
  std::thread writer([&] {
    pipe.Send("scene\n12345678\n" + std::string(1 << 20, 'x') + "\n123456789\nlast");
    pipe.CloseWriter();
  });
  std::string line;
  using R = LineReader::Result;
  EXPECT_EQ(reader.Next(line), R::Line);
  EXPECT_EQ(line, "scene");
  EXPECT_EQ(reader.Next(line), R::Line);
  EXPECT_EQ(line, "12345678") << "a line at the limit is kept";
  EXPECT_EQ(reader.Next(line), R::TooLong);
  EXPECT_EQ(reader.lineNumber(), 3);
  EXPECT_EQ(reader.Next(line), R::TooLong);
  EXPECT_EQ(reader.Next(line), R::Line);
  EXPECT_EQ(line, "last") << "the last line needs no line break";
  EXPECT_EQ(reader.Next(line), R::End);
  writer.join();
}

TEST(LineReaderTest, AWaitForInputEndsOnAStopOrWhenItsTimeIsUp) {
  Pipe pipe;
  LineReader reader(pipe.fds[0]);
  std::string line;
  pipe.Send("half a li");
  EXPECT_EQ(reader.Next(line, 0), LineReader::Result::NoLineYet);
  std::atomic<bool> stop{false};
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stop = true;
  });
  // Nothing more comes: only the stop ends the wait (the test's own timeout bounds it).
  EXPECT_EQ(reader.Next(line, -1, [&] { return stop.load(); }), LineReader::Result::Stopped);
  stopper.join();
  pipe.Send("ne\n");
  EXPECT_EQ(reader.Next(line, -1), LineReader::Result::Line);
  EXPECT_EQ(line, "half a line") << "what had arrived is kept across waits";
}

}  // namespace
}  // namespace gy
