#include "menu/text_reader.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace gy {

namespace {

// DejaVu Sans' advances, roughly, in units of 0.64 em: the break is made on the safe side so
// a line never needs the renderer's own wrapping, which would push the page past its box.
float CharWidth(unsigned char c) {
  if ((c & 0xC0) == 0x80) return 0;  // a UTF-8 continuation byte: its character is counted once
  if (c >= 0x80) return 1.2f;
  static constexpr std::string_view kNarrow = " iljtfrI.,:;'!|()[]{}\"-";
  if (kNarrow.find(static_cast<char>(c)) != std::string_view::npos) return 0.5f;
  if (c == 'm' || c == 'w' || c == 'M' || c == 'W') return 1.6f;
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return 1.2f;
  return 1;
}

// Where a word wider than the line is broken: after as many whole characters as fit (one at
// least, so the break always moves on).
std::size_t FittingBytes(std::string_view word, float width) {
  float used = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const auto c = static_cast<unsigned char>(word[i]);
    if (i > 0 && (c & 0xC0) != 0x80 && used + CharWidth(c) > width) return i;
    used += CharWidth(c);
  }
  return word.size();
}

void WrapLine(std::string_view line, float width, std::vector<std::string>& out) {
  if (TextWidth(line) <= width) {
    out.emplace_back(line);
    return;
  }
  const std::size_t start = std::min(line.find_first_not_of(' '), line.size());
  // An indent that would leave no room for words is not kept.
  const std::string indent(TextWidth(line.substr(0, start)) * 2 < width ? start : 0, ' ');
  std::string current(line.substr(0, start));
  bool wordOnLine = false;
  std::size_t i = start;
  while (i < line.size()) {
    const std::size_t endOfWord = std::min(line.find(' ', i), line.size());
    std::string_view word = line.substr(i, endOfWord - i);
    i = std::min(line.find_first_not_of(' ', endOfWord), line.size());
    if (word.empty()) continue;
    const std::string candidate = wordOnLine ? current + " " + std::string(word) : current + std::string(word);
    if (TextWidth(candidate) <= width) {
      current = candidate;
      wordOnLine = true;
      continue;
    }
    if (wordOnLine) {
      out.push_back(current);
      current = indent;
      wordOnLine = false;
    }
    // A word too wide even for a line of its own goes in pieces.
    while (TextWidth(current + std::string(word)) > width) {
      const std::size_t n = FittingBytes(word, width - TextWidth(current));
      out.push_back(current + std::string(word.substr(0, n)));
      current = indent;
      word.remove_prefix(n);
    }
    if (!word.empty()) {
      current += word;
      wordOnLine = true;
    }
  }
  if (wordOnLine) out.push_back(current);
}

}  // namespace

float TextWidth(std::string_view text) {
  float w = 0;
  for (const char c : text) w += CharWidth(static_cast<unsigned char>(c));
  return w;
}

std::vector<std::string> WrapLines(std::string_view text, float width) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    std::string line;
    for (const char c : text.substr(from, end - from)) {
      if (c == '\t') line += "    ";
      else if (c != '\r') line += c;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    WrapLine(line, width, out);
    from = end + 1;
  }
  // The file's last newline ends its last line; it starts no empty one.
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

void TextReader::DeclareOperations(Operations<TextReader>& ops) {
  ops.Add("PageUp", &TextReader::PageUp);
  ops.Add("PageDown", &TextReader::PageDown);
}

void TextReader::SetText(std::string_view text) {
  lines_ = WrapLines(text, lineWidth);
  shown_ = -1;
  scrollbar->SetValue(1);
  ShowFrom(0);
}

int TextReader::lastFirstLine() const {
  return std::max(0, static_cast<int>(lines_.size()) - std::max(1, linesPerPage));
}

int TextReader::firstLine() const {
  const int last = lastFirstLine();
  return static_cast<int>(std::lround((1 - scrollbar->value()) * static_cast<float>(last)));
}

void TextReader::PageUp() {
  const int last = lastFirstLine();
  if (last == 0) return;
  const int first = std::max(0, firstLine() - std::max(1, linesPerPage - 1));
  scrollbar->SetValue(1 - static_cast<float>(first) / static_cast<float>(last));
}

void TextReader::PageDown() {
  const int last = lastFirstLine();
  if (last == 0) return;
  const int first = std::min(last, firstLine() + std::max(1, linesPerPage - 1));
  scrollbar->SetValue(1 - static_cast<float>(first) / static_cast<float>(last));
}

void TextReader::ShowFrom(int first) {
  const int last = lastFirstLine();
  const bool scrolls = last > 0;
  for (const Ref<SceneObject>& control : scrollControls) {
    if (control->activeSelf() != scrolls) control->SetActive(scrolls);
  }
  Scrollbar& bar = *scrollbar;
  const float perPage = static_cast<float>(std::max(1, linesPerPage));
  bar.size = lines_.empty() ? 1 : std::clamp(perPage / static_cast<float>(lines_.size()), 0.0f, 1.0f);
  // Three lines a notch of the wheel.
  bar.wheelStep = scrolls ? std::min(1.0f, 3.0f / static_cast<float>(last)) : 0.1f;
  if (first == shown_) return;
  shown_ = first;
  std::string text;
  const auto begin = static_cast<std::size_t>(first);
  const std::size_t end = std::min(lines_.size(), begin + static_cast<std::size_t>(perPage));
  for (std::size_t i = begin; i < end; ++i) {
    if (i > begin) text += '\n';
    text += lines_[i];
  }
  page->text = std::move(text);
}

void TextReader::OnAfterFrame() { ShowFrom(firstLine()); }

}  // namespace gy
