// WallClock: the local date and time the game sees (the time reward's saves, the fire times
// of local notifications), and a way for the driver to let time pass.
//
// The engine's own clocks never read the machine's time, so headless runs stay the same from
// run to run; the wall clock is the one place where calendar time comes in, and it comes in
// one of two ways (setting "clock.source"):
//   system     the machine's clock, plus the seconds the driver has advanced it;
//   simulated  a clock that starts at "clock.start" on a fresh data directory and then runs
//              with the engine's real time; it is kept in the data directory, so the next
//              run starts where the last one stopped.
// "auto" (the default) is simulated in headless runs and the system clock in the window.
//
// `Advance(s)` lets s seconds pass, as if the app had been closed that long between two
// runs: the reading and the advance are written to "clock.json" in the data directory at
// once, and again at pause and quit, so the next run in that directory sees them. Those
// writes go beside the file and are renamed over it, so a kill mid-write keeps the last good
// one.
//
// In between, a simulated clock writes its reading with every commit of the preference store
// that saved something (`SaveWithCommit`), over the file in place: a run killed between two
// commits then starts no earlier than the moment of the last thing it saved (the time
// reward's "Time" never lies ahead of the clock), and a run that saves nothing writes nothing.
// The machine's clock has only its advances to keep, and they are written as they happen.
//
//   double now = engine.wallClock().Now();                 // seconds since 1970, UTC
//   std::string text = WallClock::FormatLocal(now);        // "2026-06-01 09:00:00 +0000"
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace gy {

class Log;
class PlatformServices;

class WallClock {
 public:
  enum class Source { System, Simulated };

  // The file in the data directory that keeps the clock between runs.
  static constexpr const char* kFileName = "clock.json";
  // Its size: the text is padded to it, so a write in place covers the whole of the last one.
  static constexpr std::size_t kFileBytes = 128;

  WallClock(const double& realSeconds, PlatformServices& platform, Log& log);
  ~WallClock();
  WallClock(const WallClock&) = delete;
  WallClock& operator=(const WallClock&) = delete;

  // Seconds since the epoch (UTC), with fractions.
  double Now();
  // The local date and time of Now(), as FormatLocal writes it.
  std::string NowLocal() { return FormatLocal(Now()); }
  // Lets `seconds` (≥ 0) pass; written to the data directory at once.
  void Advance(double seconds);
  Source source();
  // Seconds the driver has advanced the clock, over every run of this data directory.
  double advanced();

  // Writes the clock to the data directory now, beside the file and renamed over it (an
  // advance, pause, quit). Nothing is written before anything has read the clock.
  void Save();
  // The preference store has just committed what it saved: a simulated clock writes its
  // reading to go with it (in place; a new or resized file is written as Save writes).
  void SaveWithCommit();

  // "YYYY-MM-DD HH:MM:SS +HHMM": the local date and time to whole seconds, with the local
  // offset from UTC, so the text reads back to the same second in any time zone and on
  // either side of a daylight-saving change.
  static std::string FormatLocal(double epochSeconds);
  // The moment a FormatLocal text names (whole seconds); nullopt for anything else. A text
  // without the offset is read as local time.
  static std::optional<double> ParseLocal(const std::string& text);

 private:
  void EnsureConfigured();
  double SystemNow() const;
  std::string FileText();
  void CloseFile();

  const double& real_;
  PlatformServices& platform_;
  Log& log_;
  bool configured_ = false;
  Source source_ = Source::Simulated;
  double base_ = 0;        // simulated: the reading when real time was `base_real_`
  double base_real_ = 0;
  double advanced_ = 0;    // seconds added by Advance, over all runs
  std::string path_;       // empty: nothing is written
  int fd_ = -1;            // the file as Save last left it, open for writes in place
};

}  // namespace gy
