/*
 * Runs one text command at a time against the engine and answers with one JSON object. Execute
 * finds the handler by the line's first word, splits the rest into DriverArgs, and lets the
 * handler fill a DriverValue, which Reply turns into JSON beside the driver's own status fields.
 * Handlers report failure by throwing; Execute turns standard exceptions into failed replies. The
 * game advances through RunFrames at a fixed frame time, so the same count of frames covers the
 * same stretch of time. Other subsystems add commands and screen covers to the same driver.
 */
#include "app/driver/automation_driver.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/driver/driver_commands.h"
#include "platform/core/engine.h"
#include "platform/base/number_text.h"

namespace gy {

namespace {

using Json = nlohmann::ordered_json;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Four decimals: floats of the game print as 0.5 rather than 0.5000000074505806, and the
// last bits of a long sum of frame times cannot change the text of a reply.
double Rounded(double d) {
  // From 1e12 up, d * 1e4 passes 2^53 (about 9.0e15), where a double no longer holds every whole
  // number, so rounding this way could only add error.
  if (std::abs(d) >= 1e12) return d;
  double r = std::round(d * 1e4) / 1e4;
  return r == 0 ? 0.0 : r;  // no "-0.0"
}

Json ToJson(const DriverValue& v) {
  switch (v.kind()) {
    case DriverValue::Kind::Null: return nullptr;
    case DriverValue::Kind::Bool: return v.boolValue();
    case DriverValue::Kind::Int: return v.intValue();
    case DriverValue::Kind::Number:
      // JSON has no notation for NaN or infinity.
      if (!std::isfinite(v.numberValue())) return nullptr;
      return Rounded(v.numberValue());
    case DriverValue::Kind::String: return v.text();
    case DriverValue::Kind::Array: {
      Json a = Json::array();
      for (const DriverValue& item : v.items()) a.push_back(ToJson(item));
      return a;
    }
    case DriverValue::Kind::Object: {
      Json o = Json::object();
      // Keys and items are parallel vectors, and ordered_json keeps insertion order, so fields
      // print in the order the handler set them.
      for (std::size_t i = 0; i < v.keys().size(); ++i) o[v.keys()[i]] = ToJson(v.items()[i]);
      return o;
    }
  }
  return nullptr;
}

// A word quoted back in a message, cut short so a pasted blob does not flood the reply.
std::string Quoted(std::string_view word) {
  constexpr std::size_t kMax = 40;
  if (word.size() <= kMax) return fmt::format("'{}'", word);
  // The cut counts bytes and may split a UTF-8 character; Reply replaces the broken piece when it
  // writes the text.
  return fmt::format("'{}...'", word.substr(0, kMax));
}

}  // namespace

// --- DriverValue ------------------------------------------------------------------------------

DriverValue::DriverValue(Vector3 v) : kind_(Kind::Array) {
  items_ = {DriverValue(v.x), DriverValue(v.y), DriverValue(v.z)};
}

DriverValue::DriverValue(Color c) : kind_(Kind::Array) {
  items_ = {DriverValue(c.r), DriverValue(c.g), DriverValue(c.b), DriverValue(c.a)};
}

DriverValue& DriverValue::Push(DriverValue item) {
  // A default-made value is null and takes its shape from first use: Push makes it an array, Set
  // an object. Mixing the two afterwards is a programming error and throws.
  if (kind_ == Kind::Null) kind_ = Kind::Array;
  if (kind_ != Kind::Array) throw std::logic_error("DriverValue::Push on a value that is not an array");
  items_.push_back(std::move(item));
  return *this;
}

DriverValue& DriverValue::Set(std::string_view key, DriverValue value) {
  if (kind_ == Kind::Null) kind_ = Kind::Object;
  if (kind_ != Kind::Object) throw std::logic_error("DriverValue::Set on a value that is not an object");
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i] == key) {
      // Setting a key again keeps its place in the order and keeps keys unique.
      items_[i] = std::move(value);
      return *this;
    }
  }
  keys_.emplace_back(key);
  items_.push_back(std::move(value));
  return *this;
}

// The pointer goes into the items vector, so a later Set that adds a key can leave it dangling.
const DriverValue* DriverValue::Get(std::string_view key) const {
  if (kind_ != Kind::Object) return nullptr;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i] == key) return &items_[i];
  }
  return nullptr;
}

// --- DriverArgs -------------------------------------------------------------------------------

DriverArgs::DriverArgs(std::string command, std::string_view rest, std::string usage)
    : command_(std::move(command)), usage_(std::move(usage)), line_(rest) {
  std::size_t i = 0;
  while (i < line_.size()) {
    while (i < line_.size() && IsBlank(line_[i])) ++i;
    if (i >= line_.size()) break;
    const std::size_t start = i;
    // Offsets, words and quoted flags grow together, one entry per word. The offset marks where
    // the word starts in the raw line, opening quote included, because Rest cuts from there.
    offsets_.push_back(start);
    if (line_[i] != '"') {
      while (i < line_.size() && !IsBlank(line_[i])) ++i;
      words_.push_back(line_.substr(start, i - start));
      quoted_.push_back(false);
      continue;
    }
    // A quoted word: spaces are part of it; \" and \\ stand for " and \, any other
    // backslash is kept as written (a Windows path reads as typed).
    std::string word;
    bool closed = false;
    for (++i; i < line_.size(); ++i) {
      const char c = line_[i];
      if (c == '"') {
        closed = true;
        ++i;
        break;
      }
      // Steps over the backslash so that the character after it is taken literally. A quoted path
      // ending in a backslash must double it, or the closing quote is read as part of the word and
      // the quote counts as unclosed.
      if (c == '\\' && i + 1 < line_.size() && (line_[i + 1] == '"' || line_[i + 1] == '\\')) ++i;
      word += line_[i];
    }
    if (!closed) throw Fail(fmt::format("the quote opened at {} is not closed", Quoted(line_.substr(start))));
    // Text such as "a"b is refused rather than split into two words.
    if (i < line_.size() && !IsBlank(line_[i])) {
      throw Fail(fmt::format("a blank must follow the closing quote of {}", Quoted(line_.substr(start, i - start))));
    }
    words_.push_back(std::move(word));
    quoted_.push_back(true);
  }
}

// Returns the error for the caller to throw. The message starts with the command name and a colon,
// which Execute looks for so as not to add the name twice.
DriverError DriverArgs::Fail(std::string_view message) const {
  if (usage_.empty()) return DriverError(fmt::format("{}: {}", command_, message));
  return DriverError(fmt::format("{}: {} (usage: {})", command_, message, usage_));
}

const std::string& DriverArgs::Word(std::size_t i, std::string_view what) const {
  if (i >= words_.size()) throw Fail(fmt::format("missing {}", what));
  return words_[i];
}

bool DriverArgs::Either(std::size_t i, std::string_view yes, std::string_view no) const {
  const std::string& word = Word(i, fmt::format("{}|{}", yes, no));
  if (word != yes && word != no) throw Fail(fmt::format("'{}' is neither {} nor {}", word, yes, no));
  return word == yes;
}

std::string DriverArgs::Rest(std::size_t i, std::string_view what) const {
  const std::string& word = Word(i, what);
  // Only a quoted word that ends the line is returned unquoted. With "a b" alone the result is a
  // b; with "a b" c it is the raw text, quotes and inner spacing kept.
  if (quoted_[i] && i + 1 == words_.size()) return word;
  return std::string(Trim(std::string_view(line_).substr(offsets_[i])));
}

long long DriverArgs::Integer(std::size_t i, std::string_view what, long long min, long long max) const {
  std::string_view w = Word(i, what);
  // from_chars accepts a minus sign but no plus, so a leading plus is dropped first.
  std::string_view digits = (!w.empty() && w.front() == '+') ? w.substr(1) : w;
  long long value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A number too large for long long is reported as out of range, not as malformed text.
  if (ec == std::errc::result_out_of_range) {
    throw Fail(fmt::format("{} must be between {} and {}, got {}", what, min, max, Quoted(w)));
  }
  // Parsing stops at the first character that does not fit, so 12x parses as 12 with the end short
  // of the word's end, and is refused here.
  if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
    throw Fail(fmt::format("{} must be a whole number, got {}", what, Quoted(w)));
  }
  if (value < min || value > max) {
    throw Fail(fmt::format("{} must be between {} and {}, got {}", what, min, max, Quoted(w)));
  }
  return value;
}

double DriverArgs::Number(std::size_t i, std::string_view what) const {
  std::string_view w = Word(i, what);
  std::string_view digits = (!w.empty() && w.front() == '+') ? w.substr(1) : w;
  double value = 0;
  auto [end, ec] = FloatFromChars(digits.data(), digits.data() + digits.size(), value);
  // Besides malformed text, this refuses words that parse to infinity or NaN.
  if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty() || !std::isfinite(value)) {
    throw Fail(fmt::format("{} must be a finite number, got {}", what, Quoted(w)));
  }
  return value;
}

void DriverArgs::NoMoreThan(std::size_t count) const {
  if (words_.size() > count) throw Fail(fmt::format("unexpected {}", Quoted(words_[count])));
}

// --- AutomationDriver -------------------------------------------------------------------------

AutomationDriver::AutomationDriver(Engine& engine, float frameTime) : engine_(engine), frame_time_(frameTime) {
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // too.
  if (!(frame_time_ > 0) || !std::isfinite(frame_time_)) {
    throw std::invalid_argument("AutomationDriver: the frame time must be a positive number of seconds");
  }
  AddCommand(
      "help",
      [this](const DriverArgs& args, DriverValue& reply) {
        args.NoMoreThan(0);
        DriverValue list = DriverValue::Array();
        // Read when help runs, so commands registered later are listed as well.
        for (const auto& [name, command] : commands_) list.Push(command.usage.empty() ? name : command.usage);
        reply.Set("commands", std::move(list));
      },
      "help");
  AddBuiltinCommands(*this, engine_);
}

void AutomationDriver::AddCommand(std::string name, Handler handler, std::string usage) {
  // Registering a name again replaces the earlier handler and usage.
  commands_[std::move(name)] = Command{std::move(handler), std::move(usage)};
}

void AutomationDriver::AddScreenCover(std::function<std::string()> covering) {
  screen_covers_.push_back(std::move(covering));
}

std::string AutomationDriver::ScreenCover() const {
  // Covers are asked in the order they were added, and the first that names something wins.
  for (const auto& covering : screen_covers_) {
    if (std::string what = covering(); !what.empty()) return what;
  }
  return {};
}

bool AutomationDriver::quitRequested() const { return engine_.platform().quitRequested(); }

long long AutomationDriver::FramesIn(double seconds, const DriverArgs& args) const {
  // Rounds to the nearest whole frame: at 0.25 s a frame, 0.6 s is 2.4 and gives 2 frames, while
  // 0.1 s gives none. The limit is checked before the cast because converting a double too large
  // for the integer type is undefined.
  const double frames = std::round(seconds / frame_time_);
  if (frames > static_cast<double>(kMaxFramesPerCommand)) {
    throw args.Fail(fmt::format("at most {} frames per command", kMaxFramesPerCommand));
  }
  return static_cast<long long>(frames);
}

long long AutomationDriver::RunFrames(long long frames, const std::function<bool()>& done) {
  long long ran = 0;
  // The condition is tested before each frame, so one that already holds runs no frames, and the
  // returned count may be lower than asked.
  while (ran < frames && !quitRequested() && !(done && done())) {
    engine_.Frame(frame_time_);
    ++ran;
  }
  // The game asked to quit by itself: it still gets OnAppQuit and its final commit.
  if (quitRequested()) engine_.Quit();
  return ran;
}

std::string AutomationDriver::Execute(std::string_view raw) {
  std::string_view line = Trim(raw);
  // Blank lines and lines starting with # give an empty string instead of a JSON reply.
  if (line.empty() || line.front() == '#') return {};

  std::size_t end = 0;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  const std::string name(line.substr(0, end));
  DriverValue fields = DriverValue::Object();

  auto it = commands_.find(name);
  if (it == commands_.end()) {
    return Reply(false, fields, fmt::format("unknown command {}; 'help' lists the commands", Quoted(name)));
  }
  // After the game has quit, only help still runs.
  if (quitRequested() && name != "help") return Reply(false, fields, "the game has quit");
  try {
    DriverArgs args(name, line.substr(end), it->second.usage);
    // Copy: a handler may replace commands (a subsystem registering more).
    Handler handler = it->second.handler;
    handler(args, fields);
  } catch (const std::exception& e) {
    std::string error = e.what();
    // Errors built by DriverArgs::Fail already carry this prefix; other exceptions get it here.
    if (error.rfind(name + ":", 0) != 0) error = name + ": " + error;
    // An empty object is passed, so fields the handler set before it threw do not reach the reply.
    return Reply(false, DriverValue::Object(), error);
  }
  return Reply(true, fields, {});
}

std::string AutomationDriver::Reply(bool ok, const DriverValue& fields, std::string_view error) const {
  Json j = Json::object();
  j["ok"] = ok;
  if (!ok) j["error"] = std::string(error);
  j["frame"] = engine_.clock().frameCount;
  j["time"] = Rounded(engine_.clock().gameSeconds);
  for (std::size_t i = 0; i < fields.keys().size(); ++i) {
    const std::string& key = fields.keys()[i];
    if (j.contains(key)) continue;  // "ok", "error", "frame" and "time" belong to the driver
    j[key] = ToJson(fields.items()[i]);
  }
  // Texts from the game or the script may hold broken UTF-8: replaced, never a throw.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

SceneObject& FindObject(Engine& engine, std::string_view nameOrPath) {
  if (nameOrPath.empty()) throw DriverError("an object name or path is needed");
  if (SceneObject* o = engine.Find(nameOrPath)) return *o;
  // A slash marks the text as a path, so the hint about using a path is left out.
  if (nameOrPath.find('/') != std::string_view::npos) throw DriverError(fmt::format("no object at {}", Quoted(nameOrPath)));
  throw DriverError(fmt::format("no active object named {} (a path from the scene root also finds hidden ones)",
                                Quoted(nameOrPath)));
}

}  // namespace gy
