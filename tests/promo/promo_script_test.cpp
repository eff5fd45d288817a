// The cross-promotion scripts of docs/automation.md, run for real through the gearyard
// binary on one data directory: what the document prints is what the binary prints.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/documented_script.h"
#include "platform/scratch_dir.h"
#include "promo/promo_fixture.h"

namespace gy::test {
namespace {

namespace fs = std::filesystem;

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Runs `script` in the binary on `dataDir` with `flags`; its standard output and exit code.
std::string RunScript(const std::string& script, const std::string& flags, const ScratchDir& io,
                      const std::string& dataDir, int& code) {
  const std::string file = io.Write("script.txt", script);
  const std::string command = std::string(GEARYARD_BINARY) + " --headless --data-dir '" + dataDir + "' --script '" +
                              file + "' " + flags + " 2>/dev/null";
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

TEST(PromoScriptTest, TheThreeRunsPrintWhatTheDocumentShows) {
  const std::string doc = ReadFile(std::string(GEARYARD_SOURCE_DIR) + "/docs/automation.md");
  ScratchDir io;
  const std::string data = io / "data";
  io.Write("newer.json", BlockAfter(doc, "promo file: newer.json"));
  for (const char* run : {"first-run", "second-run", "third-run"}) {
    SCOPED_TRACE(run);
    std::string flags = doc.find(std::string("<!-- promo flags: ") + run) == std::string::npos
                            ? ""
                            : BlockAfter(doc, std::string("promo flags: ") + run);
    flags = Replace(Replace(flags, "\n", " "), "DIR", io.path().string());
    int code = -1;
    const std::string out = RunScript(BlockAfter(doc, std::string("promo script: ") + run), flags, io, data, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, BlockAfter(doc, std::string("promo output: ") + run));
    EXPECT_EQ(out.find("\"ok\":false"), std::string::npos);
  }
  // What the runs left: the newer cache, as received, and no icon past its end.
  EXPECT_EQ(ReadFile(data + "/Velmora_SelfCrossPromo.json"), BlockAfter(doc, "promo file: newer.json"));
  EXPECT_TRUE(fs::exists(data + "/SelfCrossPromo_1.png"));
  EXPECT_FALSE(fs::exists(data + "/SelfCrossPromo_2.png"));
  EXPECT_EQ(ReadFile(data + "/SelfCrossPromo_0.png"), IconBytes(2));
}

}  // namespace
}  // namespace gy::test
