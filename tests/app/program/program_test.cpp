// The real gearyard binary: its flags and exit codes, the driver on standard input from the
// splash into "MainMenu", the same bytes on a fresh data directory, and saves that outlive
// the process.
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/driver/driver_fixture.h"
#include "app/program/process_fixture.h"


namespace gy::test {
namespace {

using nlohmann::json;

struct Result {
  int code = -1;
  std::string out;
  std::string err;
};

// Standard input is `input` as a file, or the read end of a pipe the test writes to; standard
// output is a file, or the write end of `outPipe`.
pid_t Spawn(const std::vector<std::string>& args, const TempDir& io, const std::string& input, const int* pipeFds = nullptr,
            const int* outPipe = nullptr) {
  std::ofstream(io.path() / "in.txt") << input;
  ChildStream in{-1, (io.path() / "in.txt").string()}, out{-1, (io.path() / "out.txt").string()},
      err{-1, (io.path() / "err.txt").string()};
  std::vector<int> close;
  if (pipeFds != nullptr) {
    in.fd = pipeFds[0];
    close.push_back(pipeFds[1]);
  }
  if (outPipe != nullptr) {
    out.fd = outPipe[1];
    close.push_back(outPipe[0]);
  }
  return SpawnGearyard(args, in, out, err, close);
}

// Waits for the program, at most a minute: a run that hangs is killed and fails the test.
Result Wait(pid_t pid, const TempDir& io) {
  Result r;
  r.code = ExitCode(WaitBounded(pid));
  r.out = ReadAll(io.path() / "out.txt");
  r.err = ReadAll(io.path() / "err.txt");
  return r;
}

Result RunBinary(const std::vector<std::string>& args, const std::string& input = {}) {
  TempDir io;
  return Wait(Spawn(args, io, input), io);
}

std::vector<json> Replies(const std::string& out) {
  std::vector<json> replies;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) replies.push_back(json::parse(line));
  return replies;
}

TEST(Program, FlagsAndExitCodes) {
  // Paths that are no script or settings file: each must be refused before it is opened.
  TempDir files;
  const std::string folder = files.str(), fifo = (files.path() / "fifo").string(),
                    empty = (files.path() / "empty.json").string(), nul = (files.path() / "nul.json").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::ofstream(empty).flush();
  std::ofstream(nul) << std::string(R"({"ads.sim.showTime": 3})") + '\0' + R"({"ads.sim.showTime": 1e308})";
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* out;  // a fragment of standard output
    std::string err;  // a fragment of the one line on standard error
  };
  // Each run also gets an empty script, so a flag that is wrongly accepted ends at once
  // instead of playing on.
  const Case cases[] = {
      {{"--version"}, 0, "gearyard " GEARYARD_VERSION, ""},
      {{"--help"}, 0, "--script", ""},
      {{"--bogus"}, 2, "", "gearyard: The following argument was not expected: --bogus"},
      {{"--dt", "nan"}, 2, "", "gearyard: --dt"},
      {{"--dt", "0"}, 2, "", "gearyard: --dt"},
      {{"--dt"}, 2, "", "gearyard: --dt"},
      {{"--seed", "-4"}, 2, "", "gearyard: --seed"},
      {{"--seed", "x"}, 2, "", "gearyard: --seed"},
      {{"--platform", "windows"}, 2, "", "gearyard: --platform"},
      {{"--data-dir"}, 2, "", "gearyard: --data-dir"},
      {{"--data-dir", ""}, 2, "", "gearyard: --data-dir: an empty path"},
      {{"--seed", "9223372036854775807"}, 0, "", ""},
      {{"--seed", "9223372036854775808"}, 2, "", "gearyard: --seed: '9223372036854775808' is not a whole number"},
      {{"--seed", "18446744073709551615"}, 2, "", "gearyard: --seed"},
      {{"--settings", folder}, 2, "", "is a directory"},
      {{"--settings", fifo}, 2, "", "is a FIFO"},
      {{"--settings", ""}, 2, "", "gearyard: --settings: '' names no file"},
      {{"--settings", empty}, 2, "", "is not a JSON object"},
      {{"--settings", nul}, 2, "", "NUL byte"},
      {{"--set", "ads.sim.showTime=1e308"}, 2, "", "gearyard: --set: setting \"ads.sim.showTime\" = 1e308 is outside its range"},
      {{"--set", "ads.sim.admob.loadDelay=-1"}, 2, "", "\"ads.sim.admob.loadDelay\""},
      {{"--script", folder}, 2, "", "gearyard: --script: '" + folder + "' is a directory"},
      {{"--script", fifo}, 2, "", "is a FIFO"},
      {{"--script", ""}, 2, "", "gearyard: --script: '' names no file"},
  };
  for (const Case& c : cases) {
    TempDir data;
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), {"--headless", "--script", "-", "--data-dir", data.str()});
    Result r = RunBinary(args);
    EXPECT_EQ(r.code, c.code) << args.back();
    EXPECT_NE(r.out.find(c.out), std::string::npos) << args.back() << ": " << r.out;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << args.back() << ": " << r.err;
    if (c.code != 0) {
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
  TempDir data;
  Result missing = RunBinary({"--headless", "--data-dir", data.str(), "--script", "/nonexistent/script.txt"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, "gearyard: cannot open script '/nonexistent/script.txt'\n");
}

// --version is one line, the project's version and, from a git checkout, the commit; --help
// gives every flag one line: its value's name and what it does, never a second line.
TEST(Program, VersionAndHelpReadAsAUserExpects) {
  const Result version = RunBinary({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex(std::string("gearyard ") + GEARYARD_VERSION +
                                                       R"(( \(commit [0-9a-f]{12}(-dirty)?\))?\n)")))
      << version.out;
  EXPECT_EQ(version.err, "");

  const Result help = RunBinary({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.err, "");
  std::istringstream lines(help.out);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line.rfind(std::string("Gearyard ") + GEARYARD_VERSION + ": ", 0), 0u) << line;
  std::map<std::string, std::string> described;  // flag: the rest of its line
  bool inOptions = false;
  while (std::getline(lines, line)) {
    if (line == "Options:") {
      inOptions = true;
    } else if (line.empty()) {
      inOptions = false;
    } else if (inOptions) {
      // "  --flag VALUE   what it does", at the same column on every line.
      std::smatch m;
      ASSERT_TRUE(std::regex_match(line, m, std::regex(R"(  (-h,)?(--[a-z-]+)( [A-Z=]+)? +([a-z].*))"))) << line;
      EXPECT_EQ(m.position(4), 24) << line;
      described[m[2]] = m[4];
      EXPECT_EQ(line.find("TEXT"), std::string::npos) << line;
      EXPECT_LE(line.size(), 130u) << line;
    }
  }
  const bool window = described.count("--screenshot") != 0;
  std::vector<std::string> flags = {"--help", "--version", "--data-dir", "--assets", "--models", "--headless", "--script",
                                    "--dt", "--seed", "--platform", "--settings", "--set"};
  if (window) flags.insert(flags.end(), {"--after", "--bench-frames", "--max-fps", "--msaa", "--render-scale", "--width", "--height", "--fullscreen"});
  for (const std::string& flag : flags) EXPECT_EQ(described.count(flag), 1u) << flag << " is not listed";
  EXPECT_EQ(described.size(), flags.size() + (window ? 1 : 0)) << "a flag listed twice, or one the test does not know";
  // The defaults are said in words.
  EXPECT_NE(described["--seed"].find("(default: 1)"), std::string::npos);
  EXPECT_NE(described["--platform"].find("android, iphone or desktop"), std::string::npos);
}

// Three seconds of splash, then a frame at a time through the loading bar, into the menu.
constexpr int kLoadingFrames = 19;
std::string SplashScript() {
  std::string s = "# the splash waits three seconds\nscene\nstep 3\n";
  for (int i = 0; i < kLoadingFrames; ++i) s += "frames 1\nget Canvas/LoadingBar\nget Canvas/LoadingText\n";
  return s + "frames 5\nscene\nquit\n";
}

TEST(Program, TheScriptRunsTheSplashIntoTheMainMenu) {
  TempDir data;
  Result r = RunBinary({"--headless", "--data-dir", data.str(), "--script", "-"}, SplashScript());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::vector<json> replies = Replies(r.out);
  ASSERT_EQ(replies.size(), 2u + kLoadingFrames * 3 + 3);
  for (const json& j : replies) EXPECT_TRUE(j["ok"]) << j.dump();
  EXPECT_EQ(replies.front()["active"], "Splash");

  // The bar climbs from 0 to full and the text follows it, until the menu replaces them.
  std::vector<double> bar;
  std::vector<std::string> percent;
  for (const json& j : replies) {
    if (j.contains("slider")) bar.push_back(j["slider"]);
    if (j.value("path", "") == "Canvas/LoadingText") percent.push_back(j["text"]);
  }
  ASSERT_EQ(bar.size(), static_cast<std::size_t>(kLoadingFrames));
  EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
  EXPECT_EQ(bar.front(), 0.0);
  EXPECT_GE(bar.back(), 0.85);
  EXPECT_EQ(percent.front(), "0 %");
  EXPECT_NE(std::find(percent.begin(), percent.end(), "50 %"), percent.end());
  EXPECT_GE(std::stoi(percent.back()), 85);

  const json& last = replies[replies.size() - 2];
  EXPECT_EQ(last["active"], "MainMenu");
  EXPECT_EQ(last["scenes"], json({"MainMenu"}));
}

// The example of docs/automation.md is a real run: its script, run again, prints its output.
TEST(Program, TheDocumentedExampleIsARealRun) {
  const std::string doc = ReadAll(std::filesystem::path(GEARYARD_SOURCE_DIR) / "docs" / "automation.md");
  const std::string section = doc.substr(doc.find("## Example: from the splash into the main menu"));
  auto block = [&](std::size_t from) {
    const std::size_t start = section.find("```\n", from) + 4;
    return std::pair(section.substr(start, section.find("```", start) - start), section.find("```", start) + 3);
  };
  const auto [script, afterScript] = block(0);
  const auto [output, afterOutput] = block(afterScript);
  ASSERT_NE(script.find("scene"), std::string::npos);
  TempDir data;
  Result r = RunBinary({"--headless", "--data-dir", data.str(), "--script", "-"}, script);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, output) << "docs/automation.md shows an old run of its example: paste this output there";
}

TEST(Program, AFreshDataDirectoryGivesTheSameBytes) {
  const std::string script = SplashScript() + "log\n";
  TempDir a, b;
  Result first = RunBinary({"--headless", "--data-dir", a.str(), "--script", "-", "--seed", "5"}, script);
  Result second = RunBinary({"--headless", "--data-dir", b.str(), "--script", "-", "--seed", "5"}, script);
  ASSERT_EQ(first.code, 0);
  EXPECT_FALSE(first.out.empty());
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(ReadAll(a.path() / "gearyard.log"), ReadAll(b.path() / "gearyard.log"));
}

TEST(Program, SavesOutliveTheProcess) {
  TempDir data;
  const std::vector<std::string> args{"--headless", "--data-dir", data.str(), "--script", "-"};
  ASSERT_EQ(RunBinary(args, "pref set int coins 77\npref set text IsFreeCash Yes\nquit\n").code, 0);
  Result r = RunBinary(args, "pref get int coins\npref get text IsFreeCash\n");
  std::vector<json> replies = Replies(r.out);
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[0]["value"], 77);
  EXPECT_EQ(replies[1]["value"], "Yes");
  // The end of a script saves as quit does.
  ASSERT_EQ(RunBinary(args, "pref set int coins 78\n").code, 0);
  EXPECT_EQ(Replies(RunBinary(args, "pref get int coins\n").out).at(0)["value"], 78);
}

TEST(Program, HeadlessPlayRunsUntilASignalAndThenSaves) {
  TempDir data, io;
  pid_t pid = Spawn({"--headless", "--data-dir", data.str()}, io, "");
  // Wait (without a deadline of our own) until the game has started, then ask it to stop.
  const auto log = data.path() / "gearyard.log";
  for (int i = 0; i < 3000 && ReadAll(log).find("scene 'Splash' loaded") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_NE(ReadAll(log).find("scene 'Splash' loaded"), std::string::npos);
  kill(pid, SIGTERM);
  Result r = Wait(pid, io);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("scene 'Splash' loaded"), std::string::npos) << "headless play echoes its log";
}

// A line over the limit costs a refusal, not its size in memory; the script goes on.
TEST(Program, AnOverLongScriptLineIsRefusedAndTheScriptGoesOn) {
  TempDir data;
  const std::string script = "pref set text name " + std::string(8 << 20, 'x') + "\nscene\n";
  Result r = RunBinary({"--headless", "--data-dir", data.str(), "--script", "-"}, script);
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<json> replies = Replies(r.out);
  ASSERT_EQ(replies.size(), 2u) << r.out.substr(0, 300);
  EXPECT_FALSE(replies[0]["ok"]);
  EXPECT_EQ(replies[0]["error"], "script line 1 is longer than 65536 bytes; refused");
  EXPECT_TRUE(replies[0].contains("frame"));
  EXPECT_TRUE(replies[1]["ok"]);
  EXPECT_EQ(replies[1]["active"], "Splash");
}

// Polls `file` until it holds `fragment`, at most 30 s.
bool WaitForText(const std::filesystem::path& file, const std::string& fragment) {
  for (int i = 0; i < 3000; ++i) {
    if (ReadAll(file).find(fragment) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// A stop signal during a script is the game's quit: writes not yet committed by any frame are
// on disk afterwards, whether the driver was waiting for its next command on a pipe or was
// deep in a long run of frames from a file.
TEST(Program, SigtermDuringAScriptRunKeepsItsWrites) {
  struct Case {
    const char* name;
    bool fromPipe;
    std::string script;
    std::filesystem::path waitIn;  // relative: "out" (replies) or "log"
    std::string waitFor;
  };
  const Case cases[] = {
      {"waiting on standard input", true, "pref set int marker 4242\n", "out", "\"marker\""},
      {"running frames from a file", false, "pref set int marker 4242\nframes 1000000\n", "log", "scene 'MainMenu' loaded"},
  };
  for (const Case& c : cases) {
    TempDir data, io;
    std::vector<std::string> args{"--headless", "--data-dir", data.str(), "--script"};
    int fds[2] = {-1, -1};
    pid_t pid = -1;
    if (c.fromPipe) {
      ASSERT_EQ(pipe(fds), 0);
      args.push_back("-");
      pid = Spawn(args, io, "", fds);
      close(fds[0]);
      ASSERT_EQ(write(fds[1], c.script.data(), c.script.size()), static_cast<ssize_t>(c.script.size()));
    } else {
      std::ofstream(io.path() / "script.txt") << c.script;
      args.push_back((io.path() / "script.txt").string());
      pid = Spawn(args, io, "");
    }
    const auto waitFile = c.waitIn == "out" ? io.path() / "out.txt" : data.path() / "gearyard.log";
    EXPECT_TRUE(WaitForText(waitFile, c.waitFor)) << c.name;
    kill(pid, SIGTERM);
    Result r = Wait(pid, io);
    if (fds[1] >= 0) close(fds[1]);  // only now: the end of input would end the script by itself
    EXPECT_EQ(r.code, 0) << c.name << ": a quit, not a kill; " << r.err;
    // Every command got its reply; a long run of frames stopped at the signal, not at its end.
    const std::vector<json> replies = Replies(r.out);
    ASSERT_EQ(replies.size(), c.fromPipe ? 1u : 2u) << c.name << ": " << r.out;
    if (!c.fromPipe) {
      EXPECT_LT(replies[1]["frames"].get<long long>(), 1000000) << c.name;
    }
    Result after = RunBinary({"--headless", "--data-dir", data.str(), "--script", "-"}, "pref get int marker\n");
    ASSERT_EQ(after.code, 0) << c.name;
    EXPECT_EQ(Replies(after.out).at(0)["value"], 4242) << c.name;
  }
}

// A FIFO where the store belongs used to hold start-up for ever (opening it waits for a
// writer). It is set aside as damage is, with one line; the run keeps its progress in a fresh
// store.
TEST(Program, AFifoAtTheStoreIsSetAsideAndTheGameStarts) {
  TempDir data;
  ASSERT_EQ(mkfifo((data.path() / "prefs.sqlite").c_str(), 0644), 0);
  const std::vector<std::string> args{"--headless", "--data-dir", data.str(), "--script", "-"};
  Result r = RunBinary(args, "pref set int coins 77\nquit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  std::istringstream log(ReadAll(data.path() / "gearyard.log"));
  std::vector<std::string> trouble;
  for (std::string line; std::getline(log, line);) {
    if (!line.starts_with("info: ")) trouble.push_back(line);
  }
  ASSERT_EQ(trouble.size(), 1u) << ReadAll(data.path() / "gearyard.log");
  EXPECT_NE(trouble[0].find("(a FIFO, not a regular file); kept as"), std::string::npos) << trouble[0];
  EXPECT_TRUE(std::filesystem::is_fifo(data.path() / "prefs.sqlite.corrupt-1"));
  EXPECT_EQ(Replies(RunBinary(args, "pref get int coins\n").out).at(0)["value"], 77);
}

// A display server that takes the connection and never answers: the window's start-up waits
// in it for ever. Bound in the abstract namespace, where X clients look first, so nothing is
// made on disk; the listening socket's backlog takes the connection without an accept.
class SilentDisplay {
 public:
  SilentDisplay() {
    for (int n = 700 + getpid() % 200; n < 1000 && fd_ < 0; ++n) {
      const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un at{};
      at.sun_family = AF_UNIX;
      const std::string name = std::string(1, '\0') + "/tmp/.X11-unix/X" + std::to_string(n);
      std::memcpy(at.sun_path, name.data(), name.size());
      const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
      if (bind(fd, reinterpret_cast<sockaddr*>(&at), size) == 0 && listen(fd, 8) == 0) {
        fd_ = fd;
        display_ = ":" + std::to_string(n);
      } else {
        close(fd);
      }
    }
  }
  ~SilentDisplay() {
    if (fd_ >= 0) close(fd_);
  }
  SilentDisplay(const SilentDisplay&) = delete;
  SilentDisplay& operator=(const SilentDisplay&) = delete;
  const std::string& display() const { return display_; }

 private:
  int fd_ = -1;
  std::string display_;
};

// Until the loop listens, start-up may be stuck in a call that never returns. A stop then
// ends the program within its short grace, with one line; a second stop at once. Before the
// fix both signals were held blocked until the loop, and only kill -9 ended such a run.
TEST(Program, AStopSignalEndsAStartUpThatHangs) {
  if (RunBinary({"--help"}).out.find("--screenshot") == std::string::npos) GTEST_SKIP() << "no window in this build";
  SilentDisplay display;
  ASSERT_FALSE(display.display().empty());
  ScopedEnv driver("SDL_VIDEODRIVER", "x11"), name("DISPLAY", display.display());
  struct Case {
    const char* what;
    std::vector<int> signals;
  };
  const Case cases[] = {{"SIGTERM", {SIGTERM}}, {"SIGINT", {SIGINT}}, {"SIGTERM twice", {SIGTERM, SIGTERM}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir data, io;
    pid_t pid = Spawn({"--data-dir", data.str()}, io, "");
    // The scene is loaded before the window opens: the program is then at the display.
    ASSERT_TRUE(WaitForText(data.path() / "gearyard.log", "scene 'Splash' loaded"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int sig : c.signals) kill(pid, sig);
    const int status = WaitBounded(pid, 20);
    EXPECT_TRUE(status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == c.signals.back()) << status;
    const std::string err = ReadAll(io.path() / "err.txt");
    EXPECT_NE(err.find("gearyard: stopped during start-up\n"), std::string::npos) << err;
  }
}

// A reader that goes away (`gearyard --script s | head -1` ending) must not kill the game
// before its commit: the script ends at the failed reply, as a quit.
TEST(Program, ARepliesPipeClosedByItsReaderEndsTheScriptAsAQuit) {
  TempDir data, io;
  int out[2] = {-1, -1};
  ASSERT_EQ(pipe(out), 0);
  pid_t pid = Spawn({"--headless", "--data-dir", data.str(), "--script", "-"}, io,
                    "pref set int marker 99\nstep 1\nstep 1\nstep 1\n", nullptr, out);
  close(out[1]);
  close(out[0]);  // nobody reads: the first reply already fails
  Result r = Wait(pid, io);
  EXPECT_EQ(r.code, 0) << "a quit, not a kill by SIGPIPE; " << r.err;
  Result after = RunBinary({"--headless", "--data-dir", data.str(), "--script", "-"}, "pref get int marker\n");
  EXPECT_EQ(Replies(after.out).at(0)["value"], 99);
}

}  // namespace
}  // namespace gy::test
