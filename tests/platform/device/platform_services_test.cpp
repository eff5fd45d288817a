// The URL opener: started and left to run, never waited for; only http, https and market
// links reach it.
#include "platform/device/platform_services.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/device/detached_process.h"
#include "platform/scratch_dir.h"
#include "platform/under_node.h"

namespace gy::test {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A fake xdg-open first on PATH: it writes its arguments at once, and a second marker only
// after sleeping, the way a browser that stays open holds its opener.
class FakeOpener {
 public:
  explicit FakeOpener(int sleepSeconds) {
    const std::string script = "#!/bin/sh\n"
                               "exec </dev/null >/dev/null 2>&1\n"
                               "printf '%s\\n' \"$#\" \"$@\" > '" + dir_ / "args.tmp" + "'\n"
                               "mv '" + dir_ / "args.tmp" + "' '" + dir_ / "args" + "'\n"
                               "sleep " + std::to_string(sleepSeconds) + "\n"
                               "touch '" + dir_ / "done" + "'\n";
    ::chmod(dir_.Write("xdg-open", script).c_str(), 0755);
    if (const char* path = std::getenv("PATH")) old_path_ = path;
    ::setenv("PATH", (dir_.path().string() + ":" + old_path_).c_str(), 1);
  }
  ~FakeOpener() { ::setenv("PATH", old_path_.c_str(), 1); }

  // The opener's arguments once it has run (waits up to 20 s); empty if it never did.
  std::string WaitForArgs() const {
    for (int i = 0; i < 2000 && !std::filesystem::exists(dir_ / "args"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ReadFile(dir_ / "args");
  }
  bool Done() const { return std::filesystem::exists(dir_ / "done"); }
  const ScratchDir& dir() const { return dir_; }

 private:
  ScratchDir dir_;
  std::string old_path_;
};

TEST(OpenUrlTest, TheOpenerRunsWithTheUrlAndNothingWaitsForIt) {
  GEARYARD_SKIP_UNDER_NODE("the desktop's xdg-open (the browser opens a tab)");
  FakeOpener opener(5);
  Log log;
  PlatformServices services(log);
  services.headless = false;
  const std::string url = "https://example.com/a b?x=1&y='2'";
  services.OpenURL(url);
  // Returned while the opener sleeps: it has not written its second marker yet.
  EXPECT_FALSE(opener.Done());
  EXPECT_EQ(opener.WaitForArgs(), "1\n" + url + "\n") << "the URL is the opener's one argument";
  EXPECT_FALSE(opener.Done());
  EXPECT_EQ(services.openedUrls(), std::vector<std::string>{url});
  EXPECT_EQ(log.CountErrors(), 0);
}

TEST(OpenUrlTest, OnlyWebAndStoreLinksReachTheOpener) {
  FakeOpener opener(0);
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"http://example.com", true},
      {"HTTPS://example.com/page", true},
      {"market://details?id=com.velmora.gearyard", true},
      {"--help", false},
      {"-x", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"example.com", false},
      {"", false},
  };
  for (const Case& c : cases) {
    Log log;
    PlatformServices services(log);
    services.headless = true;  // the check is the same with or without a window
    services.OpenURL(c.url);
    EXPECT_EQ(services.openedUrls().size(), c.opened ? 1u : 0u) << c.url;
    EXPECT_EQ(PlatformServices::IsOpenableUrl(c.url), c.opened) << c.url;
    ASSERT_EQ(log.lines().size(), 1u) << c.url;
    EXPECT_EQ(log.lines()[0].level, c.opened ? LogLevel::Info : LogLevel::Warning) << c.url;
  }
  // A refused link never starts the opener, even with a window.
  Log log;
  PlatformServices services(log);
  services.headless = false;
  services.OpenURL("-x");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(opener.dir() / "args"));
}

TEST(OpenUrlTest, AnOpenerThatCannotStartIsOneWarningLine) {
  GEARYARD_SKIP_UNDER_NODE("the desktop's xdg-open (the browser opens a tab)");
  ScratchDir dir;
  // Found on PATH but its interpreter is missing: the exec itself fails.
  ::chmod(dir.Write("xdg-open", "#!/nonexistent/interpreter\n").c_str(), 0755);
  struct Case {
    const char* path;
    const char* says;
  };
  const Case cases[] = {{"", "not found on PATH"}, {nullptr, "cannot be started"}};
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  for (const Case& c : cases) {
    ::setenv("PATH", c.path ? (dir / "nothing-here").c_str() : dir.path().c_str(), 1);
    Log log;
    PlatformServices services(log);
    services.headless = false;
    services.OpenURL("https://example.com");
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_EQ(log.lines().size(), 2u) << c.says;  // the request, then why it failed
    EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[1].text.find(c.says), std::string::npos) << log.lines()[1].text;
  }
}

}  // namespace
}  // namespace gy::test
