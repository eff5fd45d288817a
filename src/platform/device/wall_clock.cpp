/*
 * Keeps a calendar clock as a base reading plus elapsed engine time, or as the machine's time plus
 * a stored advance. The first call to Now, Advance, source or advanced settles the configuration
 * and loads the kept file; the two save calls do nothing until then. FileText builds the text for
 * both write paths: Save replaces the file and may leave fd_ open, and SaveWithCommit writes
 * through that descriptor, falling back to Save when it cannot. FormatLocal and ParseLocal are
 * static and share no state with the rest.
 */
#include "platform/device/wall_clock.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/device/platform_services.h"
#include "platform/io/data_file.h"

namespace gy {

namespace {

// 2026-06-01 09:00:00 UTC: where a simulated clock without a usable "clock.start" begins.
constexpr double kFallbackStart = 1780304400.0;

}  // namespace

// Holds a reference to the engine's seconds, so that variable must outlive the clock. Settings are
// not read here, so changes made before the first use still count.
WallClock::WallClock(const double& realSeconds, PlatformServices& platform, Log& log)
    : real_(realSeconds), platform_(platform), log_(log) {}

WallClock::~WallClock() { CloseFile(); }

double WallClock::SystemNow() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void WallClock::EnsureConfigured() {
  if (configured_) return;
  // Set before the work below, so each early return still counts as configured and a bad file is
  // reported once, not on every reading.
  configured_ = true;
  const Settings& s = platform_.settings;
  const std::string source = s.GetString("clock.source", "auto");
  if (source == "system") {
    source_ = Source::System;
  } else if (source == "simulated") {
    source_ = Source::Simulated;
  } else {
    if (source != "auto") log_.Warning("setting \"clock.source\" = \"" + source + "\" is not auto, system or simulated; using auto");
    source_ = platform_.headless ? Source::Simulated : Source::System;
  }
  // Elapsed time counts from this first use: with base_ 1000 and real_ 12.5 now, Now() gives
  // 1002.5 once real_ reaches 15.
  base_real_ = real_;
  const std::string start = s.GetString("clock.start", "");
  if (auto parsed = ParseLocal(start)) {
    base_ = *parsed;
  } else {
    if (!start.empty()) log_.Warning("setting \"clock.start\" = \"" + start + "\" is not a date and time; using " + FormatLocal(kFallbackStart));
    base_ = kFallbackStart;
  }
  // Leaving path_ empty is what turns both save calls into no-ops.
  if (platform_.dataDir.empty()) return;
  path_ = (std::filesystem::path(platform_.dataDir) / kFileName).string();
  if (!std::filesystem::exists(path_)) return;
  std::string text, why;
  if (!ReadDataFile(path_, text, &why, 64 * 1024)) {
    log_.Error("WallClock: cannot read " + why + "; the clock starts afresh");
    return;
  }
  // With exceptions off, malformed text gives a discarded value, which fails the is_object test
  // below; that test must come first, as value() throws on a non-object.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.value("reading", nlohmann::json()).is_number() || !j.value("advanced", nlohmann::json()).is_number()) {
    log_.Error("WallClock: " + path_ + " is not a clock file; the clock starts afresh");
    return;
  }
  const double reading = j["reading"].get<double>();
  const double advanced = j["advanced"].get<double>();
  // Values that fail this check leave the configured start and a zero advance in place.
  if (std::isfinite(reading) && std::isfinite(advanced) && advanced >= 0) {
    base_ = reading;
    advanced_ = advanced;
  }
  // A file of the padded size takes the writes in place from the first commit on.
  if (source_ == Source::Simulated && text.size() == kFileBytes) fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
}

WallClock::Source WallClock::source() {
  EnsureConfigured();
  return source_;
}

double WallClock::advanced() {
  EnsureConfigured();
  return advanced_;
}

double WallClock::Now() {
  EnsureConfigured();
  if (source_ == Source::System) return SystemNow() + advanced_;
  return base_ + (real_ - base_real_);
}

void WallClock::Advance(double seconds) {
  EnsureConfigured();
  // The negated comparison also rejects NaN, which would otherwise stick in the sums and the file.
  if (!(seconds >= 0) || !std::isfinite(seconds)) return;
  advanced_ += seconds;
  // The simulated reading absorbs the advance here, while the system source adds advanced_ in
  // Now(); doing both would count it twice.
  if (source_ == Source::Simulated) base_ += seconds;
  Save();
}

std::string WallClock::FileText() {
  nlohmann::json j;
  j["reading"] = Now();
  j["advanced"] = advanced_;
  std::string text = j.dump();
  // Blanks after the object are still the same JSON.
  if (text.size() + 1 < kFileBytes) text.append(kFileBytes - 1 - text.size(), ' ');
  // An object of 60 characters gets 67 blanks and this newline, 128 bytes in all; one over 127
  // goes out longer, and the callers' size checks then rule out writing in place.
  text += '\n';
  return text;
}

void WallClock::CloseFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void WallClock::Save() {
  if (!configured_ || path_.empty()) return;
  CloseFile();  // the rename below puts a new file in its place
  const std::string text = FileText();
  // Written beside and renamed over, so a kill mid-write leaves the last good file.
  const std::string temp = path_ + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc | std::ios::binary);
    out << text;
    if (!out.flush()) {
      log_.Error("WallClock: cannot write " + temp);
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path_, ec);
  if (ec) {
    log_.Error("WallClock: cannot write " + path_ + ": " + ec.message());
    return;
  }
  // Kept open for the writes in place that follow the store's commits; only a file of the
  // padded size can take them whole.
  if (source_ == Source::Simulated && text.size() == kFileBytes) fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
}

void WallClock::SaveWithCommit() {
  if (!configured_ || path_.empty() || source_ != Source::Simulated) return;
  if (fd_ < 0) {
    Save();
    return;
  }
  // One write of the whole padded text at the start of the file: a kill never leaves half of
  // it, and no rename means no new file for the file system to allocate and flush.
  const std::string text = FileText();
  // A wrong size or a short write falls back to replacing the whole file.
  if (text.size() != kFileBytes || ::pwrite(fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
    Save();
  }
}

std::string WallClock::FormatLocal(double epochSeconds) {
  // Floor rounds towards the past before 1970 too: -0.5 becomes -1, where a plain cast would give
  // 0.
  const std::time_t t = static_cast<std::time_t>(std::floor(epochSeconds));
  std::tm local{};
  localtime_r(&t, &local);
  const long offset = local.tm_gmtoff / 60;
  // The sign is printed apart from the digits: an offset of -210 minutes becomes "-0330".
  const long absOffset = offset < 0 ? -offset : offset;
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} {}{:02}{:02}", local.tm_year + 1900, local.tm_mon + 1,
                     local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+', absOffset / 60,
                     absOffset % 60);
}

std::optional<double> WallClock::ParseLocal(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, consumed = 0;
  // %n is not counted in the result, so six means all the fields were read, and consumed marks
  // where the offset text starts.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6) return std::nullopt;
  if (y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0) {
    return std::nullopt;
  }
  std::tm fields{};
  fields.tm_year = y - 1900;
  fields.tm_mon = mo - 1;
  fields.tm_mday = d;
  fields.tm_hour = h;
  fields.tm_min = mi;
  fields.tm_sec = s;
  const std::string rest = text.substr(static_cast<std::size_t>(consumed));
  if (rest.empty()) {
    // A negative flag lets mktime work out whether daylight saving applies on that date.
    fields.tm_isdst = -1;
    const std::time_t t = std::mktime(&fields);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<double>(t);
  }
  char sign = 0;
  int oh = 0, om = 0, tail = 0;
  if (std::sscanf(rest.c_str(), " %c%2d%2d%n", &sign, &oh, &om, &tail) != 3 || (sign != '+' && sign != '-') ||
      static_cast<std::size_t>(tail) != rest.size() || oh > 14 || om > 59) {
    return std::nullopt;
  }
  // The fields are first read as if they were UTC, then the offset is taken off: "+0530" is 19800
  // seconds, so 09:00 there is 03:30 UTC.
  const std::time_t utc = timegm(&fields);
  const long offset = (oh * 60L + om) * 60L * (sign == '-' ? -1 : 1);
  return static_cast<double>(utc - offset);
}

}  // namespace gy
