// The real gearyard binary: its flags and exit codes, the driver on standard input from the
// splash into "MainMenu", the same bytes on a fresh data directory, and saves that outlive
// the process.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/driver_fixture.h"

// Runs the built program as a child process and checks what its caller can see: the exit code,
// both output streams and the files left in the data directory. Spawn ties the child's standard
// streams to files in a scratch directory, Wait reaps the child and reads those files back, and
// RunBinary does both in turn. Wait needs the same directory that Spawn got, because the fixed
// file names in it are the only link between the two. Replies then parses the output, one JSON
// value per line.
extern char** environ;

namespace gy::test {
namespace {

using nlohmann::json;

// The code stays -1 unless the child exited by itself, so a run killed by a signal matches no real
// exit code.
struct Result {
  int code = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened gives an empty string, not an error. The signal test relies on this
// while it polls for a log that may not exist yet.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

pid_t Spawn(const std::vector<std::string>& args, const TempDir& io, const std::string& input) {
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // script before the child opens it.
  std::ofstream(io.path() / "in.txt") << input;
  const std::string in = (io.path() / "in.txt").string(), out = (io.path() / "out.txt").string(),
                    err = (io.path() / "err.txt").string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // The child gets files and not pipes, so it cannot block on a full pipe while the parent sits in
  // waitpid without reading.
  posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> argv_s{GEARYARD_BINARY};
  argv_s.insert(argv_s.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into the strings of argv_s, so that vector must be complete before this
  // loop and must outlive the spawn call. The null after them marks the end of the list.
  for (std::string& a : argv_s) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  EXPECT_EQ(posix_spawn(&pid, GEARYARD_BINARY, &files, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

Result Wait(pid_t pid, const TempDir& io) {
  int status = 0;
  Result r;
  // The exit status has a meaning only after a normal exit. Waiting first also means that the
  // child has finished writing when its output files are read.
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.code = WEXITSTATUS(status);
  r.out = ReadFile(io.path() / "out.txt");
  r.err = ReadFile(io.path() / "err.txt");
  return r;
}

Result RunBinary(const std::vector<std::string>& args, const std::string& input = {}) {
  TempDir io;
  return Wait(Spawn(args, io, input), io);
}

// A line that is not JSON, an empty one included, makes the parse throw, so stray output fails the
// calling test.
std::vector<json> Replies(const std::string& out) {
  std::vector<json> replies;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) replies.push_back(json::parse(line));
  return replies;
}

TEST(Program, FlagsAndExitCodes) {
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* out;  // a fragment of standard output
    const char* err;  // a fragment of the one line on standard error
  };
  // Each run also gets an empty script, so a flag that is wrongly accepted ends at once
  // instead of playing on.
  const Case cases[] = {
      {{"--version"}, 0, "gearyard 0.1.0\n", ""},
      {{"--help"}, 0, "--script", ""},
      {{"--bogus"}, 2, "", "gearyard: The following argument was not expected: --bogus"},
      {{"--dt", "nan"}, 2, "", "gearyard: --dt"},
      {{"--dt", "0"}, 2, "", "gearyard: --dt"},
      {{"--dt"}, 2, "", "gearyard: --dt"},
      {{"--seed", "-4"}, 2, "", "gearyard: --seed"},
      {{"--seed", "x"}, 2, "", "gearyard: --seed"},
      {{"--platform", "windows"}, 2, "", "gearyard: --platform"},
      {{"--data-dir"}, 2, "", "gearyard: --data-dir"},
  };
  for (const Case& c : cases) {
    TempDir data;
    std::vector<std::string> args = c.args;
    // The common flags go in front so that the flag under test stays last. That is what leaves
    // {"--dt"} and {"--data-dir"} without a value.
    args.insert(args.begin(), {"--headless", "--script", "-", "--data-dir", data.str()});
    Result r = RunBinary(args);
    EXPECT_EQ(r.code, c.code) << args.back();
    // An empty fragment is found in every string, so "" in the table means that this stream's text
    // is not compared.
    EXPECT_NE(r.out.find(c.out), std::string::npos) << args.back() << ": " << r.out;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << args.back() << ": " << r.err;
    if (c.code != 0) {
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
  TempDir data;
  Result missing = RunBinary({"--headless", "--data-dir", data.str(), "--script", "/nonexistent/script.txt"});
  // A script that cannot be opened ends with 1, while the bad command lines above end with 2.
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, "gearyard: cannot open script '/nonexistent/script.txt'\n");
}

// Three seconds of splash, then a frame at a time through the loading bar, into the menu.
constexpr int kLoadingFrames = 19;
// Reading the bar and the text after each single frame gives the test one sample of both per
// frame.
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
  // The script's comment line gets no reply and every command gets one: 2 + 19 * 3 + 3 = 62.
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
  // Sampling stops before the five closing frames that bring in the menu, so the last sample need
  // only be near full.
  EXPECT_GE(bar.back(), 0.85);
  EXPECT_EQ(percent.front(), "0 %");
  EXPECT_NE(std::find(percent.begin(), percent.end(), "50 %"), percent.end());
  EXPECT_GE(std::stoi(percent.back()), 85);

  // The last reply answers quit, so the one before it answers the second scene command.
  const json& last = replies[replies.size() - 2];
  EXPECT_EQ(last["active"], "MainMenu");
  EXPECT_EQ(last["scenes"], json({"MainMenu"}));
}

// The example of docs/automation.md is a real run: its script, run again, prints its output.
TEST(Program, TheDocumentedExampleIsARealRun) {
  const std::string doc = ReadFile(std::filesystem::path(GEARYARD_SOURCE_DIR) / "docs" / "automation.md");
  const std::string section = doc.substr(doc.find("## Example: from the splash into the main menu"));
  // Returns the text between two fences and the position just past the closing one. The next
  // search must start there, or it would take that closing fence for an opening one.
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
  // Only the directory differs between the two runs, so a path that leaked into the output or the
  // log would break the comparison.
  Result first = RunBinary({"--headless", "--data-dir", a.str(), "--script", "-", "--seed", "5"}, script);
  Result second = RunBinary({"--headless", "--data-dir", b.str(), "--script", "-", "--seed", "5"}, script);
  ASSERT_EQ(first.code, 0);
  EXPECT_FALSE(first.out.empty());
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(ReadFile(a.path() / "gearyard.log"), ReadFile(b.path() / "gearyard.log"));
}

TEST(Program, SavesOutliveTheProcess) {
  TempDir data;
  // All four runs share this data directory, which is the only way a value can pass from one
  // process to the next.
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
  // Without a script the program plays on, so this test needs the pid from Spawn; RunBinary would
  // wait for an end that does not come.
  pid_t pid = Spawn({"--headless", "--data-dir", data.str()}, io, "");
  // Wait (without a deadline of our own) until the game has started, then ask it to stop.
  const auto log = data.path() / "gearyard.log";
  // At most 3000 polls of 10 ms, so about 30 seconds or somewhat more, after which the assertion
  // below fails.
  for (int i = 0; i < 3000 && ReadFile(log).find("scene 'Splash' loaded") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_NE(ReadFile(log).find("scene 'Splash' loaded"), std::string::npos);
  kill(pid, SIGTERM);
  Result r = Wait(pid, io);
  // Code 0 shows that the program handled the signal and exited by itself; had SIGTERM killed it,
  // the code would be -1.
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("scene 'Splash' loaded"), std::string::npos) << "headless play echoes its log";
}

}  // namespace
}  // namespace gy::test
