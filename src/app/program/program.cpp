#include "app/program/program.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/driver/ads_commands.h"
#include "app/autopilot/autopilot_commands.h"
#include "app/driver/service_commands.h"
#include "app/driver/promo_commands.h"
#include "app/driver/automation_driver.h"
#include "app/driver/model_commands.h"
#include "app/program/stop_signals.h"
#include "build_commit.h"
#include "platform/core/engine.h"
#include "platform/io/data_file.h"
#include "platform/io/line_reader.h"
#include "scenes/scene_registry.h"

#ifdef GEARYARD_HAS_DESKTOP
#include "app/driver/client_commands.h"
#include "platform/desktop/desktop_client.h"
#endif

namespace gy {

namespace {

// Everything the command line can set, declared in one place (DeclareFlags).
struct ProgramOptions {
  std::string dataDir = PlatformServices::DefaultDataDir();
  bool headless = false;
  std::string script;  // "-": standard input
  double dt = 1.0 / 60.0;
  std::int64_t seed = 1;
  std::string platform = "android";
  std::string assetsDir;             // empty: found beside the executable
  std::string modelsDir;             // empty: found beside the executable
  std::string settingsFile;          // layered on the assets' settings.json
  std::vector<std::string> settings;  // KEY=VALUE, applied last
#ifdef GEARYARD_HAS_DESKTOP
  DesktopOptions desktop;
#endif
};

// Flag checks that name the mistake; CLI11 puts "--flag: " before the message.
const CLI::Validator kNotEmpty(
    [](std::string& value) { return value.empty() ? std::string("an empty path names no folder") : std::string(); },
    "DIR");

// A seed fits in 63 bits, so it survives any signed 64-bit store of it.
const CLI::Validator kSeed(
    [](std::string& value) {
      std::uint64_t seed = 0;
      const char* last = value.data() + value.size();
      auto [ptr, ec] = std::from_chars(value.data(), last, seed);
      if (value.empty() || ec != std::errc() || ptr != last ||
          seed > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return "'" + value + "' is not a whole number from 0 to 9223372036854775807 (63 bits)";
      }
      return std::string();
    },
    "0..2^63-1");

// Why `path` is no regular file, as the flag's message; empty when it is one.
std::string FileProblem(const std::string& path) {
  auto problem = DataFileProblem(path);
  return problem ? "'" + path + "' " + *problem : std::string();
}

// --settings names a regular file: a directory or a FIFO is a mistake, found before it is read.
const CLI::Validator kSettingsFile(FileProblem, "FILE");

// --script is '-' or a regular file. A missing one is found when the script opens (exit 1).
const CLI::Validator kScriptFile(
    [](std::string& path) {
      std::error_code ec;
      if (path == "-" || (!path.empty() && !std::filesystem::exists(path, ec))) return std::string();
      return FileProblem(path);
    },
    "FILE");

// "gearyard 1.0.0", with the commit it was built from where the build knew it.
std::string VersionLine() {
  std::string line = std::string("gearyard ") + GEARYARD_VERSION;
  if (const std::string_view commit = GEARYARD_COMMIT; !commit.empty()) line += " (commit " + std::string(commit) + ")";
  return line;
}

// Each flag on one line of --help: its value's name, then what it does with its range and
// default in words (CLI11's own "TEXT:DIR=..." spellings and their second lines read badly).
void DeclareFlags(CLI::App& app, ProgramOptions& o) {
  app.set_help_flag("-h,--help", "print this help and end");
  app.set_version_flag("--version", VersionLine(), "print the version and end");
  app.footer(
      "Without --headless the game opens a window: Escape is the back key, F1 the debug overlay,\n"
      "F11 full screen, F12 a screenshot into the data folder. --headless --script - reads the\n"
      "automation driver's commands from standard input (docs/automation.md).");
  app.get_formatter()->column_width(24);
  app.add_option("--data-dir", o.dataDir, "where saves and the log live (default: " + o.dataDir + ")")
      ->option_text("DIR")
      ->check(kNotEmpty);
  app.add_option("--assets", o.assetsDir, "the folder of the game's data files (default: found beside the program)")
      ->option_text("DIR")
      ->check(CLI::ExistingDirectory);
  app.add_option("--models", o.modelsDir,
                 "the folder of the generated model files, after the assets' models/ (default: beside the program)")
      ->option_text("DIR")
      ->check(CLI::ExistingDirectory);
  app.add_flag("--headless", o.headless, "no window: the core runs alone");
  app.add_option("--script", o.script, "automation commands, one per line ('-': standard input)")
      ->option_text("FILE")
      ->check(kScriptFile);
  app.add_option("--dt", o.dt, "the fixed frame time of headless runs, 0.0001 to 1 (default: 1/60)")
      ->option_text("SECONDS")
      ->check(CLI::Range(1e-4, 1.0));
  // Checked as text, so "-4" or a number past 63 bits is refused rather than wrapped.
  app.add_option("--seed", o.seed, "seeds the game's random numbers, 0 to 2^63-1 (default: 1)")
      ->option_text("N")
      ->check(kSeed);
  app.add_option("--platform", o.platform, "the device the game plays as: android, iphone or desktop (default: android)")
      ->option_text("NAME")
      ->check(CLI::IsMember({"android", "iphone", "desktop"}));
  app.add_option("--settings", o.settingsFile, "a JSON file of settings over the shipped ones (the assets' settings.json)")
      ->option_text("FILE")
      ->check(kSettingsFile);
  app.add_option("--set", o.settings, "one setting, applied after --settings (repeatable)")->option_text("KEY=VALUE");
#ifdef GEARYARD_HAS_DESKTOP
  // The desktop client's own flags.
  DesktopOptions& d = o.desktop;
  auto* shot = app.add_option("--screenshot", d.screenshotFile, "write the window's picture as PNG to FILE, then end")
                   ->option_text("FILE");
  app.add_option("--after", d.screenshotAfter, "seconds of play before the --screenshot, up to 86400 (default: 0)")
      ->option_text("SECONDS")
      ->check(CLI::Range(0.0, 86400.0))
      ->needs(shot);
  app.add_option("--bench-frames", d.benchFrames,
                 "time N frames after the script, print their median and 99th percentile, end")
      ->option_text("N")
      ->check(CLI::Range(1, 10'000'000));
  app.add_option("--max-fps", d.maxFps,
                 "cap the frame rate where vsync does not, 0 for none (default: 60; none for --bench-frames)")
      ->option_text("N")
      ->check(CLI::Range(0, 1000));
  app.add_option("--width", d.width, "the window's width, 64 to 16384 (default: " + std::to_string(d.width) + ")")
      ->option_text("PIXELS")
      ->check(CLI::Range(64, 16384));
  app.add_option("--height", d.height, "the window's height, 64 to 16384 (default: " + std::to_string(d.height) + ")")
      ->option_text("PIXELS")
      ->check(CLI::Range(64, 16384));
  app.add_flag("--fullscreen", d.fullscreen, "start full-screen (F11 switches)");
  app.add_option("--render-scale", d.renderScale,
                 "the 3D view's resolution against the window's, 0.25 to 1 (default: 1; 0.5 on a software GL)")
      ->option_text("SCALE")
      ->check(CLI::Range(0.25f, 1.0f));
  app.add_option("--msaa", d.multisamples,
                 "samples a pixel for smooth 3D edges: 0, 1 (none), 2, 4, 8 (default: 4; none on a software GL)")
      ->option_text("N")
      ->check(CLI::IsMember({0, 1, 2, 4, 8}));
#endif
}

// The run's settings over the shipped defaults; false (with a message) for a bad one.
bool ApplySettings(Settings& settings, const ProgramOptions& o) {
  std::string error;
  if (!o.settingsFile.empty() && !settings.LoadFile(o.settingsFile, &error)) {
    std::cerr << "gearyard: --settings: " << error << '\n';
    return false;
  }
  for (const std::string& item : o.settings) {
    const std::size_t eq = item.find('=');
    if (eq == std::string::npos || eq == 0) {
      std::cerr << "gearyard: --set: '" << item << "' is not KEY=VALUE\n";
      return false;
    }
    if (!settings.Set(item.substr(0, eq), item.substr(eq + 1), &error)) {
      std::cerr << "gearyard: --set: " << error << '\n';
      return false;
    }
  }
  return true;
}

// Headless play without a script: frames at the fixed frame time, paced to real time so a
// minute of play is a minute of game time, until the game quits (a stop signal included).
int RunHeadless(Engine& engine, float dt) {
  using Clock = std::chrono::steady_clock;
  const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dt));
  auto next = Clock::now();
  while (!engine.platform().quitRequested() && !StopRequested()) {
    engine.Frame(dt);
    next += frame;
    std::this_thread::sleep_until(next);
  }
  engine.Quit();
  return 0;
}

// Opens a script file, refusing anything but a regular file (a FIFO swapped in after the flag
// check must not block); -1 when it cannot be.
int OpenScriptFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// The driver reads one command per line and prints one reply per line, flushed at once so a
// process at the other end of a pipe sees each answer before it sends the next command.
int RunScript(Engine& engine, const ProgramOptions& o) {
  int fd = STDIN_FILENO;
  if (o.script != "-") {
    fd = OpenScriptFile(o.script);
    if (fd < 0) {
      std::cerr << "gearyard: cannot open script '" << o.script << "'\n";
      return 1;
    }
  }
  AutomationDriver driver(engine, static_cast<float>(o.dt));
  AddSubsystemCommands(driver, engine);
  ListenForStopSignals();
  LineReader reader(fd);
  std::string line;
  // A stop signal ends the script between two commands, or a wait for the next one.
  while (!driver.quitRequested() && !StopRequested()) {
    const LineReader::Result got = reader.Next(line, -1, StopRequested);
    std::string reply;
    if (got == LineReader::Result::Line) {
      reply = driver.Execute(line);
    } else if (got == LineReader::Result::TooLong) {
      // Answered like a failed command: the other end of the pipe gets one reply per line.
      reply = driver.Refusal(reader.TooLongMessage());
    } else {
      break;
    }
    if (!reply.empty()) std::cout << reply << '\n' << std::flush;
    // Nobody reads the replies any more (a closed pipe): the script ends, as a quit.
    if (!std::cout) break;
  }
  if (fd != STDIN_FILENO) ::close(fd);
  // The end of a script ends the game as quitting would: OnAppQuit, then the commit.
  engine.Quit();
  return 0;
}

int Run(const ProgramOptions& o) {
#ifdef GEARYARD_HAS_DESKTOP
  const bool windowed = !o.headless;
#else
  const bool windowed = false;
#endif
  EngineConfig config;
  config.dataDir = o.dataDir;
  config.assetsDir = o.assetsDir;
  config.modelsDir = o.modelsDir;
  config.headless = !windowed;
  config.platform = ParsePlatform(o.platform).value_or(DevicePlatform::Android);
  config.seed = static_cast<std::uint64_t>(o.seed);
  Engine engine(config);
  // Settings go in before the first scene: the ad SDKs read theirs when they start.
  if (!ApplySettings(engine.platform().settings, o)) return 2;
  // Play shows its log on standard error; a headless script's output stays pure JSON.
  if (windowed || o.script.empty()) engine.log().SetEcho(true);
  // A stop signal asks the game to quit in the services phase of the next frame, which runs
  // even under a full-screen ad; every loop then ends with the quit (OnAppQuit, commit). It
  // also stops a long `frames N` of the driver between two frames.
  engine.AddTicker(
      [&engine](double) {
        if (StopRequested()) engine.platform().Quit();
      },
      "stop signals");
  RegisterGameScenes(engine.scenes());
  engine.scenes().LoadFirstScene();

#ifdef GEARYARD_HAS_DESKTOP
  if (windowed) {
    // In the window a script runs one command per pass of the client's loop.
    DesktopOptions desktop = o.desktop;
    int scriptFd = -1;
    if (!o.script.empty()) {
      scriptFd = o.script == "-" ? STDIN_FILENO : OpenScriptFile(o.script);
      if (scriptFd < 0) {
        std::cerr << "gearyard: cannot open script '" << o.script << "'\n";
        return 1;
      }
    }
    desktop.scriptFd = scriptFd;
    AutomationDriver driver(engine, static_cast<float>(o.dt));
    AddSubsystemCommands(driver, engine);
    DesktopClient client(engine, desktop);
    AddClientCommands(driver, engine, client);
    // Listening starts once the window is open: until then start-up may hang on a display
    // that never answers, and a stop must still end it.
    const int code = RunDesktop(
        client, [&driver](const std::string& line) { return driver.Execute(line); },
        [&driver](const std::string& why) { return driver.Refusal(why); }, ListenForStopSignals);
    if (scriptFd > STDIN_FILENO) ::close(scriptFd);
    // However the window's loop ended (a stop signal, the game's own quit), the game quits.
    if (code == 0) engine.Quit();
    return code;
  }
#endif
#ifdef GEARYARD_HAS_DESKTOP
  if (!o.desktop.screenshotFile.empty() || o.desktop.benchFrames > 0) {
    std::cerr << "gearyard: --screenshot and --bench-frames need the window (leave out --headless)\n";
    return 2;
  }
#endif
  if (!o.script.empty()) return RunScript(engine, o);
  if (!o.headless) std::cerr << "gearyard: no desktop client in this build; running headless\n";
  ListenForStopSignals();
  return RunHeadless(engine, static_cast<float>(o.dt));
}

}  // namespace

void AddSubsystemCommands(AutomationDriver& driver, Engine& engine) {
  AddAdsCommands(driver, engine);
  AddAutopilotCommands(driver, engine);
  AddServiceCommands(driver, engine);
  AddPromoCommands(driver, engine);
  AddModelCommands(driver, engine);
}

int RunProgram(int argc, char** argv) {
  ProgramOptions options;
  CLI::App app{std::string("Gearyard ") + GEARYARD_VERSION + ": build two cars part by part in a garage.", "gearyard"};
  DeclareFlags(app, options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << app.version() << '\n';
    return 0;
  } catch (const CLI::ParseError& e) {
    std::string message = e.what();
    std::replace(message.begin(), message.end(), '\n', ' ');
    std::cerr << "gearyard: " << message << " (--help lists the flags)\n";
    return 2;
  }
  // The range check lets NaN through (every comparison with it is false).
  if (!std::isfinite(options.dt)) {
    std::cerr << "gearyard: --dt: the frame time must be a number of seconds (--help lists the flags)\n";
    return 2;
  }
  try {
    return Run(options);
  } catch (const std::exception& e) {
    std::cerr << "gearyard: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace gy
