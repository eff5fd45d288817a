// The menu's scripts of docs/automation.md, run for real through the gearyard binary: the
// output printed in the document is what the binary prints, byte for byte.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/documented_script.h"

namespace gy::test {
namespace {

// Runs `script` in the binary on `dataDir`; its standard output, and its exit code.
std::string RunScript(const std::string& script, const TempDir& io, const std::string& dataDir, int& code) {
  const std::filesystem::path file = io.path() / "script.txt";
  std::ofstream(file) << script;
  const std::string command = std::string(GEARYARD_BINARY) + " --headless --data-dir '" + dataDir + "' --script '" +
                              file.string() + "' 2>/dev/null";
  std::string out;
  code = -1;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    const int status = ::pclose(p);
    if (WIFEXITED(status)) code = WEXITSTATUS(status);
  }
  return out;
}

TEST(MenuScriptTest, FirstRunAndSecondRunPrintWhatTheDocumentShows) {
  const std::string doc = ReadAll(std::filesystem::path(GEARYARD_SOURCE_DIR) / "docs/automation.md");
  TempDir io;
  const std::string data = (io.path() / "data").string();
  for (const char* run : {"first-run", "second-run"}) {
    SCOPED_TRACE(run);
    int code = -1;
    const std::string out = RunScript(BlockAfter(doc, std::string("menu script: ") + run), io, data, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, BlockAfter(doc, std::string("menu output: ") + run));
    EXPECT_EQ(out.find("\"ok\":false"), std::string::npos);
  }
  // The first run ended through the back key, not at the end of its script.
  EXPECT_NE(BlockAfter(doc, "menu output: first-run").find("Press Again to Exit"), std::string::npos);
}

}  // namespace
}  // namespace gy::test
