// Typing: grows the text widget on its own object one letter at a time, as if typed.
//
// The mission HUDs call Typer(line, 0.2f) when a help or objective line changes: after the
// start delay the widget shows longer and longer beginnings of the line, one per step of
// `typingDelay`. TypeOff takes a line out again; clearText hides the line's box after 4 s.
// A new Typer call does not stop a run still going: both step over the new message until
// the older one ends (the HUDs only call again when the line changes).
//
// Letters are counted in UTF-8 characters, so a step never shows half of one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace gy {

// Character counting shared by the typing effects.
namespace typing {
std::size_t CharCount(std::string_view text);
// The first `n` characters (all of them when there are fewer).
std::string_view Prefix(std::string_view text, std::size_t n);
// Byte length of the character that starts at `at`.
std::size_t CharBytes(std::string_view text, std::size_t at);
}  // namespace typing

class Typing : public ComponentOf<Typing> {
 public:
  static constexpr std::string_view kClassName = "Typing";
  static void DeclareOperations(Operations<Typing>& ops) {
    ops.AddSequence("TypeIn", &Typing::TypeIn);
    ops.AddSequence("TypeOff", &Typing::TypeOff);
    ops.AddSequence("clearText", &Typing::clearText);
  }

  std::string message = "Hello World";
  Ref<Text> textComp;
  float startdelay = 2;
  float typingDelay = 0.01f;

  void OnCreate() override;

  // Sets the message and the start delay, then starts TypeIn by its name.
  void Typer(const std::string& msg, float startTime);

  Sequence TypeIn();
  Sequence TypeOff();
  Sequence clearText();
};

}  // namespace gy
