// The cross-promotion scripts of docs/automation.md, run for real through the gearyard
// binary on one data directory: what the document prints is what the binary prints.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/driver/documented_script.h"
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

TEST(PromoScriptTest, TheThreeRunsPrintWhatTheDocumentShows) {
  const std::string doc = AutomationDoc();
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
    const std::string out = RunScript(BlockAfter(doc, std::string("promo script: ") + run), code, {.dataDir = data, .flags = flags});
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
