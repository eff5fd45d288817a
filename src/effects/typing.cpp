#include "effects/typing.h"

namespace gy {

namespace typing {

std::size_t CharBytes(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t n = 1;
  if (lead >= 0xF0) n = 4;
  else if (lead >= 0xE0) n = 3;
  else if (lead >= 0xC0) n = 2;
  // A damaged sequence counts the bytes that are there, one character each.
  for (std::size_t k = 1; k < n; ++k) {
    if (at + k >= text.size() || (static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return k;
  }
  return n;
}

std::size_t CharCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += CharBytes(text, at)) ++count;
  return count;
}

std::string_view Prefix(std::string_view text, std::size_t n) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < n && at < text.size(); ++i) at += CharBytes(text, at);
  return text.substr(0, at);
}

}  // namespace typing

void Typing::OnCreate() { textComp = GetComponent<Text>(); }

void Typing::Typer(const std::string& msg, float startTime) {
  message = msg;
  startdelay = startTime;
  StartSequence("TypeIn");
}

Sequence Typing::TypeIn() {
  co_await WaitSeconds(startdelay);
  // The message and the pace are read at every step: a later Typer call changes both.
  for (std::size_t i = 0; i <= typing::CharCount(message); ++i) {
    textComp->text = std::string(typing::Prefix(message, i));
    co_await WaitSeconds(typingDelay);
  }
}

Sequence Typing::TypeOff() {
  for (std::size_t i = typing::CharCount(message) + 1; i-- > 0;) {
    textComp->text = std::string(typing::Prefix(message, i));
    co_await WaitSeconds(typingDelay);
  }
}

Sequence Typing::clearText() {
  co_await WaitSeconds(4);
  SceneObject* box = object().parent();
  if (box == nullptr) throw MissingReferenceError("'" + object().Path() + "' has no parent to hide");
  box->SetActive(false);
  object().RequireComponent<Text>().text = "";
  // Every other clearText still waiting would hide the box again later: end them all.
  StopSequence("clearText");
}

}  // namespace gy
