// The gearyard program with the desktop client: offscreen screenshots and the no-display
// message, run as a player would run them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include "platform/ui/image.h"

namespace gy {
namespace {

// Runs one command through the shell and returns what it printed, with stderr folded into stdout
// so that a failed check can show the program's own messages. The status is the raw wait status
// from pclose, not an exit code. If popen fails, the status is left untouched, so callers preset
// it to -1, which their checks reject.
std::string RunShell(const std::string& command, int* status) {
  std::string out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
  *status = pclose(p);
  return out;
}

TEST(ProgramDesktopTest, ScreenshotAfterSecondsOffscreen) {
  const std::string dir = ::testing::TempDir() + "/gearyard-program-shot-" + std::to_string(::getpid());
  const std::string file = dir + "/splash.png";
  // A picture left by an earlier run under the same process id must not pass for this one.
  std::remove(file.c_str());
  int status = -1;
  const std::string out = RunShell("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(GEARYARD_BINARY) +
                                  " --data-dir " + dir + " --width 640 --height 360 --screenshot " + file + " --after 0.5",
                              &status);
  ASSERT_EQ(status, 0) << out;
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto picture = Sprite::Decode(bytes, &error);
  ASSERT_NE(picture, nullptr) << error;
  EXPECT_EQ(picture->width, 640);
  EXPECT_EQ(picture->height, 360);
  // Not blank: the splash has more than a handful of colours.
  std::size_t differing = 0;
  // Pixel 0 is the reference, so the scan starts at the second pixel; only red and green are
  // compared.
  for (std::size_t i = 4; i < picture->rgba.size(); i += 4) {
    differing += picture->rgba[i] != picture->rgba[0] || picture->rgba[i + 1] != picture->rgba[1];
  }
  // More than half the pixels must differ from the first: at 640 by 360, over 115200 of 230400.
  EXPECT_GT(differing, picture->rgba.size() / 4 / 2);
}

// In the window a script can press F11; a word after it is refused.
TEST(ProgramDesktopTest, TheWindowsScriptPressesFullscreen) {
  const std::string dir = ::testing::TempDir() + "/gearyard-program-fullscreen-" + std::to_string(::getpid());
  const std::string script = ::testing::TempDir() + "/gearyard-fullscreen-" + std::to_string(::getpid()) + ".txt";
  {
    // The inner scope closes the stream, so the script is fully written before the program reads
    // it.
    std::ofstream out(script);
    out << "fullscreen\nframes 2\nfullscreen now\nfullscreen\nquit\n";
  }
  int status = -1;
  const std::string out = RunShell("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(GEARYARD_BINARY) +
                                       " --data-dir " + dir + " --width 640 --height 360 --script " + script,
                                   &status);
  // Removed before the assertion, which would leave the test early and keep the file.
  std::remove(script.c_str());
  ASSERT_EQ(status, 0) << out;
  std::size_t presses = 0;
  for (std::size_t at = out.find("\"key\":\"F11\""); at != std::string::npos; at = out.find("\"key\":\"F11\"", at + 1)) {
    ++presses;
  }
  // The two bare lines count; the refused one between them adds an error but no press, and the
  // script carries on to quit.
  EXPECT_EQ(presses, 2u) << out;
  EXPECT_NE(out.find("{\"ok\":false,\"error\":\"fullscreen: "), std::string::npos) << out;
}

TEST(ProgramDesktopTest, NoDisplaySaysWhatToDo) {
  int status = -1;
  const std::string out = RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(GEARYARD_BINARY) +
                                  " --data-dir " + ::testing::TempDir() + "/gearyard-no-display-" + std::to_string(::getpid()),
                              &status);
  // Exit code 2 has to be unpacked from the wait status; a death by signal fails here too.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << out;
  EXPECT_NE(out.find("--headless"), std::string::npos) << out;
  EXPECT_NE(out.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << out;
}

}  // namespace
}  // namespace gy
