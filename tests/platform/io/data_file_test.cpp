// Data files: only regular files within the size limit are read; everything else is refused
// up front with a reason, never waited on.
#include "platform/io/data_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/scratch_dir.h"
#include "platform/under_node.h"

namespace gy::test {
namespace {

TEST(DataFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
  GEARYARD_SKIP_UNDER_NODE("a FIFO");
  ScratchDir dir;
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero");
  std::filesystem::create_directory(dir / "folder");
  struct Case {
    std::string path;
    std::size_t limit;
    const char* says;  // empty: read
  };
  const Case cases[] = {
      {dir.Write("ok.json", "{\"a\": 1}"), 64, ""},
      {dir.Write("empty.json", ""), 64, ""},
      {dir.Write("limit.json", std::string(64, 'x')), 64, ""},
      {dir.Write("big.json", std::string(65, 'x')), 64, "larger than 64 bytes"},
      {fifo, 64, "is a FIFO"},
      {dir / "zero", 64, "is a device"},
      {dir / "folder", 64, "is a directory"},
      {dir / "missing.json", 64, "cannot be opened"},
      {"", 64, "names no file"},
  };
  for (const Case& c : cases) {
    std::string text = "untouched", error;
    const bool read = ReadDataFile(c.path, text, &error, c.limit);
    EXPECT_EQ(read, *c.says == '\0') << c.path << ": " << error;
    if (read) {
      EXPECT_EQ(text.size(), std::filesystem::file_size(c.path)) << c.path;
    } else {
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
      EXPECT_EQ(text, "untouched") << "a refused file leaves the text as it was";
    }
    // The check without opening agrees on the kind of file.
    const bool regular = c.path.empty() ? false : std::filesystem::is_regular_file(c.path);
    EXPECT_EQ(!DataFileProblem(c.path).has_value(), regular) << c.path;
  }
}

}  // namespace
}  // namespace gy::test
