/*
 * Checks web requests end to end: tests ask an engine's web service for URLs that lead to
 * temporary files or to a small HTTP server on a thread of its own, then compare result, code,
 * error and body. The tests move a request along by running engine frames, so most of them start
 * it with Get, loop in RunUntilDone and only then look at it. The server picks its answer from the
 * path alone, which lets a table of URLs describe a whole test. The settings for size limit and
 * timeout belong to the engine's web service and are set before the requests they are meant for.
 */
#include "platform/io/web_request.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/loopback_listener.h"

#include "platform/engine_fixture.h"

namespace gy {
namespace {

namespace fs = std::filesystem;
using test::kFrame;
using test::Script;

// A one-thread HTTP server on 127.0.0.1 with canned answers by path:
//   /ok → 200 "hello"   /missing → 404   /big → 2 MiB, chunked (no length given up front)
//   /to-file → a redirect to a file URL   /hang → no answer at all
//   /status/CODE/PHRASE → that status line ("_" a blank, "~" a control byte; no PHRASE: a
//   blank after the code, as curl writes HTTP/2's)   /bare/CODE → the code and nothing after
class LoopbackServer {
 public:
  // The socket is already listening when the thread starts, so Url() is valid and a client can
  // connect as soon as the constructor returns; early connections wait in the backlog.
  LoopbackServer() {
    fd_ = test::ListenOnLoopback(8, port_, "loopback server");
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    // The order matters: the flag ends the loop in Serve, join waits for it, and only then is the
    // socket closed, so the thread never polls a descriptor that is closed or reused.
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The 20 ms limit brings the loop back to stop_ even when nobody connects; without it the
      // destructor's join could wait forever.
      if (poll(&p, 1, 20) <= 0) continue;
      const int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      std::string head;
      char buf[1024];
      // A request head may arrive in several pieces, so reading goes on until the blank line that
      // ends it, one second of silence, or the end of the connection.
      while (head.find("\r\n\r\n") == std::string::npos) {
        pollfd q{c, POLLIN, 0};
        if (poll(&q, 1, 1000) <= 0) break;
        const ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, static_cast<std::size_t>(n));
      }
      // Skips "GET " and stops at the next blank: in "GET /ok HTTP/1.1" that blank is at index 7,
      // so 7 - 4 = 3 characters give "/ok".
      const std::string path = head.substr(4, head.find(' ', 4) - 4);
      // The only thread stays here until the server is destroyed, so later connections are not
      // accepted and get no answer either. Ask one server for its other paths before this one.
      if (path == "/hang") {
        while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      } else if (path.rfind("/status/", 0) == 0 || path.rfind("/bare/", 0) == 0) {
        // Both prefixes share this branch, and 6 and 8 are their lengths. "/status/410/~Gone~"
        // leaves "410/~Gone~", split at index 3 into the code and a phrase whose "~" become
        // control bytes. "/status/404" has no slash left, so the line ends in "404 " with an empty
        // phrase; "/bare/429" ends right after the code.
        const bool bare = path[1] == 'b';
        std::string rest = path.substr(bare ? 6 : 8);
        const std::size_t slash = rest.find('/');
        std::string phrase = slash == std::string::npos ? "" : rest.substr(slash + 1);
        for (char& ch : phrase) ch = ch == '_' ? ' ' : ch == '~' ? '\x01' : ch;
        const std::string line = "HTTP/1.1 " + rest.substr(0, slash) + (bare ? "" : " " + phrase);
        Send(c, line + "\r\nContent-Length: 4\r\nConnection: close\r\n\r\npage");
      } else if (path == "/ok") {
        Send(c, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
      } else if (path == "/to-file") {
        Send(c, "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      } else if (path == "/big") {
        Send(c, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
        // Chunk sizes are hexadecimal: 10000 is 65536 bytes, and 32 such chunks make the 2 MiB.
        const std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
        for (int i = 0; i < 32 && !stop_; ++i) {
          // A client that gives up at its size limit closes the connection, which makes Send fail
          // and ends the loop early.
          if (!Send(c, chunk)) break;
        }
        Send(c, "0\r\n\r\n");
      } else {
        Send(c, "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
      }
      close(c);
    }
  }
  static bool Send(int c, const std::string& s) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // would end the whole test process.
    return send(c, s.data(), s.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(s.size());
  }

  int fd_ = -1;
  int port_ = 0;
  // Written by the test's thread and read by the server's, hence atomic.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A file with the given bytes that lives as long as this object. mkstemp creates it and fills in
// the name in place, so the path is taken afterwards; the temporary stream closes at the end of
// its statement, so the bytes are written out before Url() can be used.
class TempFile {
 public:
  explicit TempFile(const std::string& bytes) {
    std::string tmpl = (fs::temp_directory_path() / "gearyard-web-XXXXXX").string();
    const int fd = mkstemp(tmpl.data());
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    close(fd);
    path_ = tmpl;
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~TempFile() { fs::remove(path_); }
  std::string Url() const { return "file://" + path_.string(); }

 private:
  fs::path path_;
};

// Runs frames until the request is done; loopback answers need real time, so each frame
// gives the server a moment.
void RunUntilDone(Engine& engine, const WebRequest& r) {
  // Gives up after 500 frames, at least 2.5 s of sleeping, without reporting a failure, so callers
  // must check the outcome themselves.
  for (int i = 0; i < 500 && !r.isDone(); ++i) {
    engine.Frame(kFrame);
    if (!r.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(WebRequestTest, ASequenceWaitsForAFileUrlAndReadsItsBytes) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  const std::string json = R"({"apps":[{"name":"Truck Yard","icon":"https://example.invalid/0.png"}]})";
  TempFile file(json);
  std::shared_ptr<WebRequest> request;
  long long resumedAt = -1;
  engine.Frame(kFrame);
  // The lambda captures nothing: a coroutine keeps its parameters, but captures would vanish with
  // the temporary closure. `url` refers to a temporary that ends with this statement, so it may
  // only be read before the co_await.
  s.StartSequence([](Engine& e, const std::string& url, std::shared_ptr<WebRequest>& request,
                      long long& resumedAt) -> Sequence {
    request = e.web().Get(url);
    co_await WaitFor(request);
    resumedAt = e.clock().frameCount;
  }(engine, file.Url(), request, resumedAt));
  ASSERT_TRUE(request);
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(request->result(), WebRequest::Result::InProgress);
  engine.Frame(kFrame);  // a local file is read in the next services phase
  // No longer -1, so the sequence resumed within the same Frame call that finished the request.
  EXPECT_EQ(resumedAt, 2);
  EXPECT_EQ(request->result(), WebRequest::Result::Success);
  EXPECT_EQ(request->text(), json);
  EXPECT_EQ(request->data().size(), json.size());
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(engine.web().inFlight(), 0u);
  // A null request is refused by the call itself, before anything is awaited.
  EXPECT_THROW(WaitFor(std::shared_ptr<WebRequest>()), MissingReferenceError);
}

TEST(WebRequestTest, FailuresAreDoneWithAResultAndAnError) {
  Engine engine;
  test::ScriptHost(engine);
  LoopbackServer server;
  struct Case { std::string url; WebRequest::Result result; long code; const char* error; };
  const std::vector<Case> cases{
      {"file:///nonexistent/gearyard/descriptor.json", WebRequest::Result::ConnectionError, 0, ""},
      {"not a url", WebRequest::Result::ConnectionError, 0, ""},
      {"ftp://127.0.0.1/x", WebRequest::Result::ConnectionError, 0, ""},  // not a protocol we speak
      {server.Url("/missing"), WebRequest::Result::ProtocolError, 404, "404 Not Found"},
      {server.Url("/to-file"), WebRequest::Result::ConnectionError, 302, ""},  // never follows into files
      {server.Url("/ok"), WebRequest::Result::Success, 200, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    auto r = engine.web().Get(c.url);
    RunUntilDone(engine, *r);
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(ResultName(r->result()), std::string(ResultName(c.result)));
    EXPECT_EQ(r->responseCode(), c.code);
    // An empty string in the table leaves the message's wording open; the check after this one
    // still demands some message for every failure and none for a success.
    if (*c.error) {
      EXPECT_EQ(r->error(), c.error);
    }
    EXPECT_EQ(r->error().empty(), c.result == WebRequest::Result::Success);
    if (c.result == WebRequest::Result::Success) {
      EXPECT_EQ(r->text(), "hello");
    }
    if (c.code == 404) {
      EXPECT_EQ(r->text(), "not found");  // the error page stays readable
    }
  }
}

TEST(WebRequestTest, AFailedAnswerIsNamedByItsCodeAndReasonPhrase) {
  Engine engine;
  test::ScriptHost(engine);
  LoopbackServer server;
  const struct { const char* path; long code; const char* error; } cases[] = {
      {"/status/503/Service_Unavailable", 503, "503 Service Unavailable"},
      {"/status/404/Nope", 404, "404 Nope"},                    // the server's own phrase
      {"/status/404", 404, "404 Not Found"},                    // none sent (HTTP/2): the standard one
      {"/status/451", 451, "451 Unavailable For Legal Reasons"},
      {"/status/500", 500, "500 Internal Server Error"},
      {"/bare/429", 429, "429 Too Many Requests"},
      {"/status/410/~Gone~", 410, "410 Gone"},                  // no control bytes into the log
      {"/status/400/~~", 400, "400 Bad Request"},
      {"/status/599", 599, "599"},                              // a code with no phrase at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto r = engine.web().Get(server.Url(c.path));
    RunUntilDone(engine, *r);
    EXPECT_EQ(r->result(), WebRequest::Result::ProtocolError);
    EXPECT_EQ(r->responseCode(), c.code);
    // For "/status/400/~~" nothing remains once the control bytes are dropped, so the standard
    // phrase is expected, as if none had been sent.
    EXPECT_EQ(r->error(), c.error);
    EXPECT_EQ(r->text(), "page");
  }
  EXPECT_EQ(ReasonPhrase(404), "Not Found");
  EXPECT_EQ(ReasonPhrase(200), "OK");
  // A code without a standard phrase gives an empty string, matching the bare "599" above, which
  // has no trailing blank.
  EXPECT_EQ(ReasonPhrase(299), "");
}

TEST(WebRequestTest, AResponseOverTheLimitFailsWithoutKeepingIt) {
  Engine engine;
  test::ScriptHost(engine);
  engine.web().maxResponseBytes = 64 * 1024;
  LoopbackServer server;
  TempFile big(std::string(100 * 1024, 'p'));
  // Exactly 65536 bytes, the limit itself, which must still succeed.
  TempFile fits(std::string(64 * 1024, 'p'));
  // "/big" announces no length, so the excess shows only as data arrives: its first chunk just
  // fills the limit and the second passes it.
  for (const std::string& url : {big.Url(), server.Url("/big")}) {
    SCOPED_TRACE(url);
    auto r = engine.web().Get(url);
    RunUntilDone(engine, *r);
    EXPECT_EQ(r->result(), WebRequest::Result::DataProcessingError);
    EXPECT_EQ(r->error(), "response larger than 65536 bytes");
    EXPECT_TRUE(r->text().empty());
  }
  auto ok = engine.web().Get(fits.Url());
  RunUntilDone(engine, *ok);
  EXPECT_EQ(ok->result(), WebRequest::Result::Success);
  EXPECT_EQ(ok->text().size(), 64u * 1024);
}

TEST(WebRequestTest, AbortTimeoutAndShutdownEndRequestsInFlight) {
  LoopbackServer server;
  // Declared outside the block so that the request outlives its engine.
  std::shared_ptr<WebRequest> left;
  {
    Engine engine;
    test::ScriptHost(engine);
    auto aborted = engine.web().Get(server.Url("/hang"));
    engine.RunFrames(3);
    EXPECT_FALSE(aborted->isDone());
    aborted->Abort();
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(aborted->error(), "Request aborted");
    aborted->Abort();  // twice is harmless

    engine.web().timeoutSeconds = 0.2;
    auto slow = engine.web().Get(server.Url("/hang"));
    RunUntilDone(engine, *slow);
    EXPECT_EQ(slow->result(), WebRequest::Result::ConnectionError);
    EXPECT_NE(slow->error().find("timed out"), std::string::npos) << slow->error();

    // Long enough that the timeout cannot be what ends the last request; only the engine's
    // destruction at the end of the block is left to do it.
    engine.web().timeoutSeconds = 30;
    left = engine.web().Get(server.Url("/hang"));
    engine.Frame(kFrame);
  }
  EXPECT_TRUE(left->isDone());
  EXPECT_EQ(left->error(), "Request aborted");
  left->Abort();  // its engine is gone: nothing happens
}

}  // namespace
}  // namespace gy
