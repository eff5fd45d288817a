// TextReader: a long text read a page at a time in a box of a fixed number of lines (the
// privacy policy, the credits' notices). The text is broken into lines that fit the box's
// width once, when it is set; the page shows the lines the vertical scrollbar points at (1 at
// the top, as a vertical bar counts), so the drawn text never grows past the box and a wheel
// notch moves a few lines whatever the text's length. PageUp and PageDown, bound to the
// buttons beside the bar, move by a page less one line, so the line read last stays in view.
// The bar and the buttons show only when the text runs over one page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/base/ref.h"

namespace gy {

class SceneObject;
class Scrollbar;
class Text;

// A text's width in the reader's units, each about the width of a lower-case letter of the
// game's font (capitals and digits are wider, spaces and stops narrower); UTF-8 counts by
// characters.
float TextWidth(std::string_view text);
// The text as lines no wider than `width`: each of its own lines kept when it fits, otherwise
// broken between words (a continuation keeps the line's indent), a word wider than the line
// broken between characters. Tabs count as four spaces, CRs are dropped.
std::vector<std::string> WrapLines(std::string_view text, float width);

class TextReader final : public ComponentOf<TextReader> {
 public:
  static constexpr std::string_view kClassName = "TextReader";
  static void DeclareOperations(Operations<TextReader>& ops);

  Ref<Text> page;            // shows the lines in view
  Ref<Scrollbar> scrollbar;  // vertical
  std::vector<Ref<SceneObject>> scrollControls;  // shown only when the text runs over a page
  int linesPerPage = 16;
  float lineWidth = 56;      // in TextWidth's units

  // Breaks `text` into lines and shows its first page.
  void SetText(std::string_view text);
  const std::vector<std::string>& lines() const { return lines_; }
  // The first line in view, from the scrollbar's value.
  int firstLine() const;
  int lastFirstLine() const;

  void PageUp();
  void PageDown();
  // After every OnFrame, so a scroll of this frame shows this frame.
  void OnAfterFrame() override;

 private:
  void ShowFrom(int first);
  std::vector<std::string> lines_;
  int shown_ = -1;  // the first line the page shows now; -1 until it is filled
};

}  // namespace gy
