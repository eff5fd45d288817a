// AutomationDriver: plays the game from a script, one command per line, one line of JSON back.
//
// The program feeds it the lines of `--script FILE`; in the window the desktop client feeds
// it the same script one command per pass; tests call Execute directly. The driver steps the engine at a fixed
// frame time, so the same script on a fresh data directory gives the same replies byte for
// byte. Every reply is one JSON object with "ok", "frame" (frames run so far) and "time"
// (game seconds); a failure is {"ok":false,"error":"..."} and never ends the program.
//
// Subsystems add their own commands with AddCommand:
//   driver.AddCommand("ads", [&](const DriverArgs& args, DriverValue& reply) {
//     reply.Set("shown", facade.Show(args.Word(0, "placement")));
//   }, "ads show PLACEMENT");
// A handler fills `reply` (an object) and raises DriverError for a refusal the script should
// see; any other exception it lets through becomes an error reply too.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/math.h"

namespace gy {

class Engine;
class SceneObject;

// A refusal of a command: becomes the "error" text of its reply.
class DriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A JSON value of a reply, so handlers outside the driver need no JSON library. Numbers are
// written with at most four decimals, which keeps replies the same across runs and readable.
class DriverValue {
 public:
  enum class Kind { Null, Bool, Int, Number, String, Array, Object };

  DriverValue() = default;
  DriverValue(bool b) : kind_(Kind::Bool), bool_(b) {}                      // NOLINT: implicit
  // Any integer (counts, sizes, ids); values above 2^63 - 1 do not fit and wrap.
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
  DriverValue(T i) : kind_(Kind::Int), int_(static_cast<long long>(i)) {}   // NOLINT
  template <class T>
    requires std::is_floating_point_v<T>
  DriverValue(T d) : kind_(Kind::Number), number_(static_cast<double>(d)) {}  // NOLINT
  DriverValue(std::string s) : kind_(Kind::String), text_(std::move(s)) {}  // NOLINT
  DriverValue(std::string_view s) : DriverValue(std::string(s)) {}          // NOLINT
  DriverValue(const char* s) : DriverValue(std::string(s)) {}               // NOLINT
  DriverValue(Vector3 v);                                                   // NOLINT: [x, y, z]
  DriverValue(Color c);                                                     // NOLINT: [r, g, b, a]

  static DriverValue Array() { DriverValue v; v.kind_ = Kind::Array; return v; }
  static DriverValue Object() { DriverValue v; v.kind_ = Kind::Object; return v; }
  template <class T>
  static DriverValue ArrayOf(const std::vector<T>& items) {
    DriverValue v = Array();
    for (const T& item : items) v.Push(DriverValue(item));
    return v;
  }

  // Appends to an array (a null value becomes an array first).
  DriverValue& Push(DriverValue item);
  // Sets a member of an object, keeping the order of first setting (a null becomes an object).
  DriverValue& Set(std::string_view key, DriverValue value);
  // The member `key` of an object; nullptr when absent.
  const DriverValue* Get(std::string_view key) const;

  Kind kind() const { return kind_; }
  bool boolValue() const { return bool_; }
  long long intValue() const { return int_; }
  double numberValue() const { return number_; }
  const std::string& text() const { return text_; }
  const std::vector<DriverValue>& items() const { return items_; }
  const std::vector<std::string>& keys() const { return keys_; }

 private:
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  long long int_ = 0;
  double number_ = 0;
  std::string text_;
  std::vector<DriverValue> items_;  // array items, or object values in key order
  std::vector<std::string> keys_;   // object keys
};

// The words of a command after its name, with checked conversions that raise DriverError
// naming the command and the argument ("frames: N must be a whole number, got 'x'").
// Words are separated by blanks; a word that starts with a double quote runs to the next
// unescaped one and may hold blanks (`press "Canvas/Level List/Start Btn"`); inside it \"
// is a quote and \\ a backslash. An unclosed quote is refused.
class DriverArgs {
 public:
  DriverArgs(std::string command, std::string_view rest, std::string usage = {});

  const std::string& command() const { return command_; }
  std::size_t size() const { return words_.size(); }
  bool empty() const { return words_.empty(); }
  const std::vector<std::string>& words() const { return words_; }

  // Word i, raising "usage" when it is missing; `what` names it in the message.
  const std::string& Word(std::size_t i, std::string_view what) const;
  // The rest of the line from word i on, as written (a text value may hold spaces); when it
  // is one quoted word, that word without its quotes.
  std::string Rest(std::size_t i, std::string_view what) const;
  long long Integer(std::size_t i, std::string_view what, long long min, long long max) const;
  // A finite number; NaN and infinities are refused.
  double Number(std::size_t i, std::string_view what) const;
  // Word i, which must be `yes` or `no` ("'x' is neither on nor off"): whether it is `yes`.
  bool Either(std::size_t i, std::string_view yes, std::string_view no) const;
  // Raises unless there are at most `count` words.
  void NoMoreThan(std::size_t count) const;
  // A refusal naming the command and its usage: `throw args.Fail("...")`.
  DriverError Fail(std::string_view message) const;

 private:
  std::string command_;
  std::string usage_;
  std::string line_;                  // everything after the command name
  std::vector<std::string> words_;
  std::vector<std::size_t> offsets_;  // where each word starts in line_
  std::vector<bool> quoted_;          // whether each word was written in quotes
};

class AutomationDriver {
 public:
  using Handler = std::function<void(const DriverArgs& args, DriverValue& reply)>;

  // The longest run of frames one command may ask for (about 4.6 hours at 60 frames a second),
  // so a typing slip cannot hang a script.
  static constexpr long long kMaxFramesPerCommand = 1'000'000;

  explicit AutomationDriver(Engine& engine, float frameTime = 1.0f / 60.0f);

  // Runs one command line and returns its reply, one line of JSON without a line break.
  // Blank lines and lines starting with '#' are skipped: the reply is then empty.
  std::string Execute(std::string_view line);
  // True once `quit` ran or the game asked to quit; the program then ends.
  bool quitRequested() const;

  // Adds (or replaces) a command; `usage` is what `help` lists for it.
  void AddCommand(std::string name, Handler handler, std::string usage = {});
  float frameTime() const { return frame_time_; }
  // `seconds` of play (not negative) as a whole number of frames at the frame time; more than
  // one command may run is refused through `args`, "at most 1000000 frames per command".
  long long FramesIn(double seconds, const DriverArgs& args) const;

  // A layer the window draws over every canvas that takes every press while it is up (a
  // full-screen ad): `covering()` names it, or gives "" while it is not on screen. `press`,
  // `click` and `down` refuse while one is up, as the window's pointer cannot get past it.
  void AddScreenCover(std::function<std::string()> covering);
  // The first of those layers that is up now, or "".
  std::string ScreenCover() const;

  // The reply to a line refused before it reached a command (a script line that is too long).
  std::string Refusal(std::string_view error) const { return Reply(false, {}, error); }

  // Runs up to `frames` frames at the fixed frame time, stopping early when the game quits
  // or, checked before every frame, when `done` holds; returns the number run.
  long long RunFrames(long long frames, const std::function<bool()>& done = {});

 private:
  struct Command {
    Handler handler;
    std::string usage;
  };
  std::string Reply(bool ok, const DriverValue& fields, std::string_view error) const;

  Engine& engine_;
  float frame_time_;
  std::map<std::string, Command, std::less<>> commands_;
  std::vector<std::function<std::string()>> screen_covers_;
};

// --- helpers for command handlers ------------------------------------------------------------

// The object a command names: a "/"-path from a scene root, or the first active object of a
// bare name. Raises DriverError when there is none.
SceneObject& FindObject(Engine& engine, std::string_view nameOrPath);

}  // namespace gy
