// The menu's scripts of docs/automation.md, run for real through the gearyard binary: the
// output printed in the document is what the binary prints, byte for byte.
#include <string>

#include <gtest/gtest.h>

#include "app/driver/documented_script.h"

namespace gy::test {
namespace {

TEST(MenuScriptTest, FirstRunAndSecondRunPrintWhatTheDocumentShows) {
  const std::string doc = AutomationDoc();
  TempDir io;
  const std::string data = (io.path() / "data").string();
  for (const char* run : {"first-run", "second-run"}) {
    SCOPED_TRACE(run);
    int code = -1;
    const std::string out = RunScript(BlockAfter(doc, std::string("menu script: ") + run), code, {.dataDir = data});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, BlockAfter(doc, std::string("menu output: ") + run));
    EXPECT_EQ(out.find("\"ok\":false"), std::string::npos);
  }
  // The first run ended through the back key, not at the end of its script.
  EXPECT_NE(BlockAfter(doc, "menu output: first-run").find("Press Again to Exit"), std::string::npos);
}

}  // namespace
}  // namespace gy::test
