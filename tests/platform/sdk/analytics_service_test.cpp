// The analytics queue: events kept in the data directory (a kill -9 after their frame loses
// none), the cap that drops the oldest, and the uploader against a loopback collector that
// fails and then takes the events: nothing lost, nothing taken twice, no frame kept waiting.
#include "platform/sdk/analytics_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/loopback_listener.h"
#include <nlohmann/json.hpp>

#include "app/program/process_fixture.h"
#include "platform/core/engine.h"
#include "platform/scratch_dir.h"

namespace gy::test {
namespace {

using nlohmann::json;

// An HTTP collector on 127.0.0.1: answers each POST with the next status of its script
// (200 once the script is used up) and keeps the bodies of the ones it answered 2xx.
class Collector {
 public:
  // The socket listens and port_ is set before the thread starts, so Serve has a valid descriptor
  // from its first poll and Url() is right as soon as the constructor returns.
  explicit Collector(std::deque<int> statuses) : statuses_(std::move(statuses)) {
    fd_ = ListenOnLoopback(8, port_, "collector");
    thread_ = std::thread([this] { Serve(); });
  }
  // The order matters: the thread is told to stop and joined before the socket is closed,
  // otherwise it could poll a descriptor that is already closed or reused. An idle thread notices
  // within about 20 ms.
  ~Collector() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
  // Returns a copy made under the lock, because the serving thread may append while the test is
  // still looking at the result.
  std::vector<json> Taken() {
    std::lock_guard<std::mutex> lock(m_);
    return taken_;
  }
  int requests() const { return requests_; }

 private:
  // Takes one connection at a time on the collector's own thread: reads the request, picks the
  // status, records the body, then answers and closes.
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The short timeout lets the loop look at stop_ again when no client comes. A plain accept
      // would block and the destructor's join would hang.
      if (poll(&p, 1, 20) <= 0) continue;
      const int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      std::string data;
      char buf[4096];
      // Stays npos until the blank line after the headers has arrived. From then on it is the full
      // size of the request in bytes.
      std::size_t need = std::string::npos;
      while (need == std::string::npos || data.size() < need) {
        pollfd q{c, POLLIN, 0};
        // A client that falls silent for two seconds ends the reading but not the exchange: it
        // still uses up a status, is counted and gets an answer.
        if (poll(&q, 1, 2000) <= 0) break;
        const ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        data.append(buf, static_cast<std::size_t>(n));
        const std::size_t end = data.find("\r\n\r\n");
        if (need == std::string::npos && end != std::string::npos) {
          const std::size_t at = data.find("Content-Length: ");
          // With the blank line at offset 100 and a Content-Length of 20, need becomes 100 + 4 +
          // 20 = 124. The 16 skips the header's name, colon and space. A match beyond end would
          // lie in the body and is ignored, and without the header the body counts as empty.
          need = end + 4 + (at < end ? std::stoul(data.substr(at + 16)) : 0);
        }
      }
      int status = 200;
      {
        std::lock_guard<std::mutex> lock(m_);
        if (!statuses_.empty()) {
          status = statuses_.front();
          statuses_.pop_front();
        }
        // A body is kept only if its status is 2xx and its headers were complete, so taken_ holds
        // what a client may consider delivered.
        if (status >= 200 && status < 300 && need != std::string::npos) {
          // Parses with exceptions turned off: a bad body becomes a discarded value, while an
          // exception leaving this thread would end the whole test program.
          taken_.push_back(json::parse(data.substr(data.find("\r\n\r\n") + 4), nullptr, false));
        }
      }
      // Counted before the answer goes out, so once the client has seen an answer, requests()
      // already includes it.
      ++requests_;
      const std::string answer = fmt::format("HTTP/1.1 {} X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", status);
      // MSG_NOSIGNAL turns a client that has hung up into an error return, where SIGPIPE would
      // kill the test process.
      send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
      close(c);
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::mutex m_;
  std::deque<int> statuses_;
  std::vector<json> taken_;
  std::thread thread_;
};

EngineConfig InDir(const std::string& dir) {
  EngineConfig c;
  c.dataDir = dir;
  return c;
}

// The ASSERT leaves only this helper. A refused setting marks the test as failed, but the calling
// test goes on.
void Set(Engine& e, const std::string& key, const std::string& value) {
  std::string error;
  ASSERT_TRUE(e.platform().settings.Set(key, value, &error)) << error;
}

// Runs frames of real time until `done` or the bound; the loopback answers come from another
// thread, so this waits on the clock of the machine, never on a frame.
template <class F>
bool RunUntil(Engine& e, F done, double seconds = 20) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    e.RunFrames(1);
    // The short pause gives the collector's thread time to run instead of spinning through frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

std::vector<std::string> Names(const std::vector<AnalyticsEvent>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e.name);
  return out;
}

TEST(AnalyticsServiceTest, EventsAreQueuedInOrderWithTheWallClockTime) {
  Engine engine;
  AnalyticsService& a = AnalyticsService::Of(engine);
  a.LogGameStart();
  // 75 seconds are the 1:15 in the next event's name.
  engine.RunFor(75);
  a.LogEvent("GamePaused_AtGameTime:0:1:15");
  const auto queued = a.Queued();
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(queued[0].kind, "standard");
  EXPECT_EQ(queued[0].name, AnalyticsService::kGameStart);
  EXPECT_EQ(queued[1].kind, "custom");
  // No frame runs between logging the event and this check, so the engine's wall clock still shows
  // the event's time.
  EXPECT_EQ(queued[1].time, WallClock::FormatLocal(engine.wallClock().Now()));
  EXPECT_EQ(Names(a.TakeRecent()), Names(queued));
  EXPECT_TRUE(a.TakeRecent().empty());  // since the last call
}

// With a cap of 10, the 25 events push out e0 to e14. Fifteen events are dropped, but the log gets
// one warning for the lot.
TEST(AnalyticsServiceTest, FullQueueDropsTheOldestWithOneLine) {
  Engine engine;
  Set(engine, "analytics.queueCap", "10");
  AnalyticsService& a = AnalyticsService::Of(engine);
  for (int i = 0; i < 25; ++i) a.LogEvent(fmt::format("e{}", i));
  const auto names = Names(a.Queued());
  ASSERT_EQ(names.size(), 10u);
  EXPECT_EQ(names.front(), "e15");
  EXPECT_EQ(names.back(), "e24");
  int warnings = 0;
  for (const auto& l : engine.log().lines()) warnings += l.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 1);
}

TEST(AnalyticsServiceTest, NoEndpointSendsNothingAndABadOneIsRefusedWithOneLine) {
  Engine engine;
  Set(engine, "analytics.endpoint", "file:///etc/passwd");
  AnalyticsService& a = AnalyticsService::Of(engine);
  a.LogEvent("x");
  // Ten seconds leave room for repeated attempts. The event must stay queued, no request may be
  // started, and the warning must not be repeated.
  engine.RunFor(10);
  EXPECT_EQ(a.QueuedCount(), 1u);
  EXPECT_EQ(engine.web().inFlight(), 0u);
  int warnings = 0;
  for (const auto& l : engine.log().lines()) warnings += l.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 1);
}

// The script answers 500, then 503, then 200 for the rest. Seven events in batches of at most 3
// make the successful uploads 3, 3 and 1 events long.
TEST(AnalyticsServiceTest, CollectorThatFailsAndThenTakesGetsEveryEventOnceInOrder) {
  Collector collector({500, 503});
  ScratchDir dir;
  Engine engine(InDir(dir.path().string()));
  Set(engine, "analytics.endpoint", collector.Url());
  Set(engine, "analytics.batchSize", "3");
  Set(engine, "analytics.retrySeconds", "0.5");
  AnalyticsService& a = AnalyticsService::Of(engine);
  for (int i = 0; i < 7; ++i) a.LogEvent(fmt::format("e{}", i));

  // Two failures keep everything queued and back off (0.5 s, then 1 s of real time).
  ASSERT_TRUE(RunUntil(engine, [&] { return a.failures() == 2; }));
  EXPECT_EQ(a.QueuedCount(), 7u);
  EXPECT_TRUE(collector.Taken().empty());
  // Both failed answers have been counted by now, so any higher number below would be a new try.
  const int triesBefore = collector.requests();
  engine.RunFor(0.5);  // within the backoff: no new try
  EXPECT_EQ(collector.requests(), triesBefore);

  ASSERT_TRUE(RunUntil(engine, [&] { return a.QueuedCount() == 0; }));
  // Joins the batches in the order they were taken. Comparing the whole list shows a lost, doubled
  // or swapped event at once.
  std::vector<std::string> taken;
  for (const json& batch : collector.Taken()) {
    EXPECT_LE(batch["events"].size(), 3u);
    for (const json& e : batch["events"]) taken.push_back(e["name"]);
  }
  EXPECT_EQ(taken, (std::vector<std::string>{"e0", "e1", "e2", "e3", "e4", "e5", "e6"}));
  EXPECT_EQ(a.sent(), 7u);
  // A success sets the count back to zero, so it tells the failures in a row, not those of the
  // whole run.
  EXPECT_EQ(a.failures(), 0);
}

TEST(AnalyticsServiceTest, QueueOutlivesTheRunAndIsSentByTheNext) {
  ScratchDir dir;
  {
    // This engine has no endpoint, so the event can only go to the queue on disk. The block ends
    // its life before the second engine opens the same directory.
    Engine engine(InDir(dir.path().string()));
    AnalyticsService::Of(engine).LogEvent("before");
  }
  Collector collector({});
  Engine engine(InDir(dir.path().string()));
  Set(engine, "analytics.endpoint", collector.Url());
  AnalyticsService& a = AnalyticsService::Of(engine);
  // Read before this engine runs a frame, so the event is seen in the reloaded queue before it is
  // sent.
  EXPECT_EQ(Names(a.Queued()), std::vector<std::string>{"before"});
  ASSERT_TRUE(RunUntil(engine, [&] { return a.QueuedCount() == 0; }));
  ASSERT_EQ(collector.Taken().size(), 1u);
  EXPECT_EQ(collector.Taken()[0]["events"][0]["name"], "before");
}

// Runs the real program as a child process, drives it through pipes and kills it, then opens its
// data directory with an engine of the test's own.
TEST(AnalyticsServiceTest, EventsOfAFrameOutliveAKillRightAfterIt) {
  ScratchDir dir;
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = SpawnGearyard({"--headless", "--data-dir", dir.path().string(), "--script", "-"}, {in[0], ""},
                                  {out[1], ""}, {-1, dir / "err.txt"}, {in[1], out[0]});
  // The parent gives up its copies of the child's ends. If it kept the write end of out, reading
  // would never reach end of file after the child's death.
  close(in[0]);
  close(out[1]);
  FILE* to = fdopen(in[1], "w");
  FILE* from = fdopen(out[0], "r");
  // Each command waits for its answer before the next is sent. The answer to the last one shows
  // that the frame after the event is finished when the kill comes.
  for (const char* command : {"frames 2", "call AdsLoader PauseEventLog", "frames 1"}) {
    std::fprintf(to, "%s\n", command);
    // A stream on a pipe is buffered, so without the flush the command would stay here and the
    // poll below would run into its 60 seconds.
    std::fflush(to);
    char line[65536];
    // Polling the descriptor under a buffered stream relies on one answer line per command. A
    // second line could already sit in the stream's buffer, where poll does not see it.
    pollfd ready{fileno(from), POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 60000), 1) << command;
    ASSERT_NE(std::fgets(line, sizeof line, from), nullptr);
    ASSERT_NE(std::string(line).find("\"ok\":true"), std::string::npos) << line;
  }
  // SIGKILL cannot be caught, so no exit code of the child gets a chance to save the queue.
  kill(pid, SIGKILL);
  const int status = WaitBounded(pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  std::fclose(to);
  std::fclose(from);

  Engine engine(InDir(dir.path().string()));
  EXPECT_EQ(Names(AnalyticsService::Of(engine).Queued()),
            (std::vector<std::string>{"game_start", "GamePaused_AtGameTime:0:0:0"}));
}

TEST(AnalyticsServiceTest, DamagedQueueIsSetAsideAndANewOneStarts) {
  ScratchDir dir;
  // The unreadable file has to be in place before the service of the new engine opens its queue.
  dir.Write(AnalyticsService::kFileName, std::string(4096, 'x'));
  Engine engine(InDir(dir.path().string()));
  AnalyticsService& a = AnalyticsService::Of(engine);
  a.LogEvent("after");
  EXPECT_EQ(a.QueuedCount(), 1u);
  // The damage costs one error line. The old file is kept under the added ending .corrupt, and the
  // new queue takes events straight away.
  EXPECT_EQ(engine.log().CountErrors(), 1);
  EXPECT_TRUE(std::filesystem::exists(dir / (std::string(AnalyticsService::kFileName) + ".corrupt")));
}

}  // namespace
}  // namespace gy::test
