// The reader of long texts: lines broken to the page's width (words kept whole where they fit,
// an indent kept, UTF-8 never split), and a page of lines that the scrollbar and the page
// buttons move, with the bar and buttons shown only when the text runs over a page.
#include "menu/text_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace gy {
namespace {

using Lines = std::vector<std::string>;

TEST(WrapLines, BreaksBetweenWordsToTheWidth) {
  struct Case {
    const char* what;
    std::string text;
    float width;
    Lines lines;
  };
  const Case cases[] = {
      {"a line that fits is kept", "aaaa bbbb", 9, {"aaaa bbbb"}},
      {"a space is half a letter", "aaaa bbbb cccc", 9, {"aaaa bbbb", "cccc"}},
      {"a continuation keeps the indent", "  aaaa bbbb cccc", 10, {"  aaaa bbbb", "  cccc"}},
      {"spaces between words collapse where a line breaks", "aaaa    bbbb", 6, {"aaaa", "bbbb"}},
      {"a word wider than the line goes in pieces", "aaaaaaaaaaaa", 5, {"aaaaa", "aaaaa", "aa"}},
      {"after a word that fits", "aa bbbbbbbbbb", 6, {"aa", "bbbbbb", "bbbb"}},
      {"capitals are wider", "WWWW", 5, {"WWW", "W"}},
      {"UTF-8 breaks between characters", "\u00e9\u00e9\u00e9\u00e9\u00e9", 3,
       {"\u00e9\u00e9", "\u00e9\u00e9", "\u00e9"}},
      {"blank lines stay, CRs and the last newline go", "a\r\n\nb\n\n", 9, {"a", "", "b"}},
      {"a tab is four spaces", "\tx", 9, {"    x"}},
      {"trailing spaces go", "x   ", 1, {"x"}},
      {"nothing", "", 9, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapLines(c.text, c.width), c.lines) << c.what;
    for (const std::string& line : WrapLines(c.text, c.width)) {
      if (line.size() > 1) {
        EXPECT_LE(TextWidth(line), c.width) << c.what << ": " << line;
      }
    }
  }
}

class TextReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Register("Reader", [this](Scene& s) {
      SceneObject& o = s.CreateObject("Reader");
      page = &o.AddComponent<Text>();
      SceneObject& track = s.CreateObject("Bar", &o);
      bar = &track.AddComponent<Scrollbar>();
      bar->vertical = true;
      reader = &o.AddComponent<TextReader>();
      reader->page = page;
      reader->scrollbar = bar;
      reader->scrollControls = {&track};
      reader->linesPerPage = 10;
      reader->lineWidth = 40;
    });
    engine.scenes().LoadFirstScene();
    engine.Frame(1.0f / 60);
  }
  // "line 0" to "line n-1", one a line.
  static std::string Numbered(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
  }
  std::string FirstShown() { return page->text.substr(0, page->text.find('\n')); }
  std::string LastShown() { return page->text.substr(page->text.rfind('\n') + 1); }

  Engine engine;
  Text* page = nullptr;
  Scrollbar* bar = nullptr;
  TextReader* reader = nullptr;
};

TEST_F(TextReaderTest, PagesMoveByAPageLessOneLineAndStopAtTheEnds) {
  reader->SetText(Numbered(40));
  engine.Frame(1.0f / 60);
  EXPECT_EQ(FirstShown(), "line 0");
  EXPECT_EQ(LastShown(), "line 9");
  EXPECT_TRUE(bar->object().activeSelf());
  EXPECT_FLOAT_EQ(bar->size, 0.25f);
  EXPECT_FLOAT_EQ(bar->wheelStep, 0.1f) << "three lines a notch of the 30 it travels";
  struct Step {
    const char* press;
    const char* first;
  };
  const Step steps[] = {{"PageDown", "line 9"},  {"PageDown", "line 18"}, {"PageDown", "line 27"},
                        {"PageDown", "line 30"}, {"PageDown", "line 30"}, {"PageUp", "line 21"},
                        {"PageUp", "line 12"},   {"PageUp", "line 3"},    {"PageUp", "line 0"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.press);
    if (std::string(s.press) == "PageDown") reader->PageDown();
    else reader->PageUp();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(FirstShown(), s.first);
    EXPECT_EQ(std::count(page->text.begin(), page->text.end(), '\n'), 9) << "a full page";
  }
  // Dragged to the bottom, the page ends on the text's last line.
  bar->SetValue(0);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(LastShown(), "line 39");
}

TEST_F(TextReaderTest, ATextOfOnePageShowsNoScrolling) {
  reader->SetText(Numbered(40));
  reader->SetText("a short text\n\nof three lines");
  engine.Frame(1.0f / 60);
  EXPECT_EQ(page->text, "a short text\n\nof three lines");
  EXPECT_FALSE(bar->object().activeSelf());
  reader->PageDown();
  engine.Frame(1.0f / 60);
  EXPECT_EQ(page->text, "a short text\n\nof three lines");
  // A new long text opens on its first page, wherever the last one was read to.
  reader->SetText(Numbered(40));
  reader->PageDown();
  reader->SetText(Numbered(25));
  engine.Frame(1.0f / 60);
  EXPECT_EQ(FirstShown(), "line 0");
  EXPECT_TRUE(bar->object().activeSelf());
}

}  // namespace
}  // namespace gy
