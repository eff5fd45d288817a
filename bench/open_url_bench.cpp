// The URL opener: what OpenURL costs the frame that calls it when the opener itself takes 5 s
// (a browser that stays open), against the headless call that only logs. The opener is a
// script first on PATH; OpenURL starts it and returns, so the figure is the cost of two forks
// and an exec, not of the opener.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/log.h"
#include "platform/device/platform_services.h"

namespace gy {
namespace {

// A folder holding a fake xdg-open that sleeps `seconds`, put first on PATH for the run.
class SlowOpener {
 public:
  explicit SlowOpener(int seconds) {
    std::string pattern = (std::filesystem::temp_directory_path() / "gearyard-bench-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : ".";
    const std::string opener = dir_ + "/xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nexec </dev/null >/dev/null 2>&1\nsleep " << seconds << "\n";
    ::chmod(opener.c_str(), 0755);
    old_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir_ + ":" + old_path_).c_str(), 1);
  }
  ~SlowOpener() {
    ::setenv("PATH", old_path_.c_str(), 1);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::string dir_;
  std::string old_path_;
};

void BM_OpenUrlWithAFiveSecondOpener(benchmark::State& state) {
  SlowOpener opener(5);
  Log log;
  PlatformServices services(log);
  services.headless = false;
  for (auto _ : state) services.OpenURL("https://example.com/");
  state.counters["warnings"] = static_cast<double>(log.lines().size() - services.openedUrls().size());
}
// Each call leaves a sleeping opener behind for 5 s: a few calls are enough.
BENCHMARK(BM_OpenUrlWithAFiveSecondOpener)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_OpenUrlHeadless(benchmark::State& state) {
  Log log;
  PlatformServices services(log);
  for (auto _ : state) services.OpenURL("https://example.com/");
}
BENCHMARK(BM_OpenUrlHeadless)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gy
