// The descriptor's reading rules, the debug lines, the cache's file names, icon loading, the
// atomic writes and the addresses the components may fetch.
#include "promo/cross_promo_descriptor.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/scratch_dir.h"
#include "promo/cross_promo_utils.h"
#include "promo/promo_fixture.h"

namespace gy::test {
namespace {

namespace fs = std::filesystem;

// Table-driven checks of the pieces the promotion components share, run without an engine or a
// network. Text goes through parseResponse into a descriptor whose items print themselves to a
// Log, while CrossPromoFiles turns a data directory and an index into file names and sprites. The
// file tests put real files in a ScratchDir and read them back. Helpers that can fail return
// nothing or false and put a reason in `why`; where a test checks that text, a case cannot pass
// for the wrong cause.
TEST(CrossPromoDescriptorTest, ReadsVersionsListsAndItemsAsTheFormatSays) {
  struct Case {
    const char* name;
    std::string json;
    bool parses;
    int version;
    int count;
  };
  const std::string one = R"([{"AppTitle":"A","IconUrl":"http://x/0.png","Id":"a"}])";
  // A version that is neither a whole 32-bit number nor a string of one reads as 0 without failing
  // the parse, so a damaged one does not count as newer than a cached version 1. Text that is no
  // JSON object, or an Android list that is no array, fails as a whole.
  const Case cases[] = {
      {"number", R"({"Version":3,"AppsList-Android":)" + one + "}", true, 3, 1},
      {"string", R"({"Version":"7","AppsList-Android":)" + one + "}", true, 7, 1},
      {"signed string", R"({"Version":"-2"})", true, -2, 0},
      {"fraction", R"({"Version":2.5})", true, 0, 0},
      {"exponent", R"({"Version":1e3})", true, 0, 0},
      {"not a number", R"({"Version":"7a"})", true, 0, 0},
      {"past 32 bits", R"({"Version":4294967296})", true, 0, 0},
      {"flag", R"({"Version":true})", true, 0, 0},
      {"missing version", R"({"AppsList-Android":)" + one + "}", true, 0, 1},
      {"only the iOS list", R"({"Version":2,"AppsList-iOS":)" + one + "}", true, 2, 0},
      {"other keys ignored", R"({"Version":1,"AppsList":[1],"appslist-android":[1],"Extra":{}})", true, 1, 0},
      {"list of non-objects", R"({"AppsList-Android":[1,"x",null,[]]})", true, 0, 4},
      {"list is an object", R"({"Version":1,"AppsList-Android":{"0":{}}})", false, 0, 0},
      {"list is a string", R"({"Version":1,"AppsList-Android":"apps"})", false, 0, 0},
      {"empty text", "", false, 0, 0},
      {"not JSON", "<html>502 Bad Gateway</html>", false, 0, 0},
      {"cut short", R"({"Version":1,"AppsList-Android":[{"Id":"a"})", false, 0, 0},
      {"top level array", "[1,2]", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    const auto desc = parseResponse(c.json, log, "NativeAds: ");
    ASSERT_EQ(desc.has_value(), c.parses);
    if (!c.parses) {
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(log.lines()[0].text, "NativeAds: Json parse error");
      EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
      continue;
    }
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(desc->Version, c.version);
    EXPECT_EQ(desc->AppsCount, c.count);
    // Entries that are no objects still make items: [1,"x",null,[]] counts 4, so an item's index
    // stays its place in the list, which the icon file names rely on.
    EXPECT_EQ(desc->Items.size(), static_cast<std::size_t>(c.count));
  }
}

TEST(CrossPromoDescriptorTest, ItemsKeepTheirOrderAndMissingKeysStayAbsent) {
  // The same log takes the parse and the two prints below, so the count of 2 further down also
  // shows that parsing wrote nothing.
  Log log;
  const auto desc = parseResponse(
      R"({"AppsList-Android":[{"AppTitle":"A","Id":"b"},{"IconUrl":"http://x/1.png","Id":"a&b=c"},7,{"Id":null}]})",
      log, "SelfCrossPromo: ");
  ASSERT_TRUE(desc);
  ASSERT_EQ(desc->Items.size(), 4u);
  EXPECT_EQ(desc->Items[0].AppTitle, "A");
  EXPECT_FALSE(desc->Items[0].IconUrl);
  // The id is kept as written, with & and = neither cut nor escaped.
  EXPECT_EQ(desc->Items[1].Id, "a&b=c");
  // The bare 7 at index 2 becomes an item with all three fields absent.
  EXPECT_FALSE(desc->Items[2].AppTitle || desc->Items[2].IconUrl || desc->Items[2].Id);
  EXPECT_FALSE(desc->Items[3].Id);

  EXPECT_EQ(desc->Items[0].PrintLine(), "Title: A, icon url: , id: b");
  EXPECT_EQ(desc->Items[2].PrintLine(), "Title: , icon url: , id: ");
  desc->Print(log);
  desc->Items[0].Print(log);
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text, "Version: 0, AppsCount: 4");
  EXPECT_EQ(log.lines()[1].text, "Title: A, icon url: , id: b");
}

TEST(CrossPromoFilesTest, EachComponentHasItsOwnNames) {
  struct Case {
    const CrossPromoFiles& files;
    const char* cache;
    const char* icon0;
    const char* icon10;
  };
  // All three components write to one data directory, so no name may be shared between rows. The
  // fullscreen names follow their own pattern, with no prefix on the cache and no underscore
  // before the index.
  const Case cases[] = {
      {SelfCrossPromoUtils::files(), "Velmora_SelfCrossPromo.json", "SelfCrossPromo_0.png", "SelfCrossPromo_10.png"},
      {FullscreenCrossPromoUtils::files(), "FullscreenCrossPromo.json", "FullscreenCrossPromotion0.png",
       "FullscreenCrossPromotion10.png"},
      {NativeAdsUtils::files(), "Velmora_NativeAds.json", "NativeAds_0.png", "NativeAds_10.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cache);
    EXPECT_EQ(c.files.MORE_APPS_FILENAME, c.cache);
    EXPECT_EQ(c.files.GetSettingsFilePath("/data"), std::string("/data/") + c.cache);
    EXPECT_EQ(c.files.GetImagePath("/data", 0), std::string("/data/") + c.icon0);
    EXPECT_EQ(c.files.GetImagePath("/data", 10), std::string("/data/") + c.icon10);
  }
  EXPECT_EQ(NativeAdsUtils::MORE_APPS_FILENAME, "Velmora_NativeAds.json");
  EXPECT_EQ(SelfCrossPromoUtils::GetImagePath("/d", 3), "/d/SelfCrossPromo_3.png");
}

TEST(CrossPromoFilesTest, IconsLoadAsCentredSpritesAndBadBytesLoadAsNothing) {
  ScratchDir dir;
  const std::string dataDir = dir.path().string();
  const auto& files = SelfCrossPromoUtils::files();
  std::ofstream(files.GetImagePath(dataDir, 0), std::ios::binary) << IconBytes(0);
  std::ofstream(files.GetImagePath(dataDir, 1), std::ios::binary) << "<html>not an image</html>";
  // A PNG header that claims a picture far beyond an icon's size.
  std::string huge = IconBytes(0);
  // Bytes 16 to 19 of a PNG are the header's width, highest byte first: 00 00 40 00 is 0x4000.
  huge[16] = huge[17] = 0, huge[18] = 0x40, huge[19] = 0;  // width 16384
  std::ofstream(files.GetImagePath(dataDir, 2), std::ios::binary) << huge;

  std::string why;
  const auto icon = files.GetSprite(dataDir, 0, &why);
  ASSERT_TRUE(icon) << why;
  EXPECT_EQ(icon->width, 128);
  EXPECT_EQ(icon->height, 128);
  EXPECT_EQ(icon->rgba.size(), 128u * 128u * 4u);
  EXPECT_EQ(icon->pivot, Vector2(0.5f, 0.5f));
  EXPECT_EQ(icon->pixelsPerUnit, 40.0f);
  EXPECT_EQ(icon->name, "SelfCrossPromo_0.png");

  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    // Emptied for each index, or the text left by the one before could satisfy the search.
    why.clear();
    EXPECT_FALSE(files.GetSprite(dataDir, i, &why));
    EXPECT_NE(why.find("does not decode"), std::string::npos) << why;
  }
  why.clear();
  // Index 3 was never written, so the reason names the missing file instead of a decoding failure.
  EXPECT_FALSE(files.GetSprite(dataDir, 3, &why));
  EXPECT_EQ(why, "no icon file SelfCrossPromo_3.png");
  EXPECT_FALSE(LoadPNG(files.GetImagePath(dataDir, 3)));
}

TEST(CrossPromoFilesTest, AnAtomicWriteReplacesTheFileWholeOrLeavesIt) {
  ScratchDir dir;
  const std::string path = dir / "Velmora_SelfCrossPromo.json";
  ASSERT_TRUE(WriteFileAtomically(path, "first"));
  // The length is given because a plain literal would end at the NUL after 6 characters; 6 + 1 +
  // 10 makes 17.
  ASSERT_TRUE(WriteFileAtomically(path, std::string("second\0with a NUL", 17)));
  EXPECT_EQ(ReadFile(path), std::string("second\0with a NUL", 17));
  // The new text goes to path + ".part" first and takes the target's name by a rename, which
  // leaves no .part behind.
  EXPECT_FALSE(fs::exists(path + ".part"));

  // The temporary name taken by a directory: the write fails and the old file stays.
  fs::create_directory(path + ".part");
  std::string why;
  EXPECT_FALSE(WriteFileAtomically(path, "third", &why));
  EXPECT_NE(why.find("cannot be written"), std::string::npos) << why;
  EXPECT_EQ(ReadFile(path), std::string("second\0with a NUL", 17));
  // The target a directory: the rename fails and leaves no temporary file behind.
  fs::remove(path + ".part");
  const std::string folder = dir / "folder";
  fs::create_directory(folder);
  EXPECT_FALSE(WriteFileAtomically(folder, "x", &why));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_FALSE(fs::exists(folder + ".part"));
}

TEST(CrossPromoUrlTest, AssetAddressesStayInTheAssetsFolder) {
  struct Case {
    const char* url;
    const char* resolved;  // nullptr: refused
  };
  const Case cases[] = {
      {"https://example.com/promo.json", "https://example.com/promo.json"},
      {"HTTP://example.com/a", "HTTP://example.com/a"},
      {"file:///srv/promo.json", "file:///srv/promo.json"},
      {"asset://promo/crosspromo.json", "file:///opt/game%20data/promo/crosspromo.json"},
      {"asset://promo/./app0.png", "file:///opt/game%20data/promo/app0.png"},
      {"asset://../secret.json", nullptr},
      {"asset://promo/../../etc/passwd", nullptr},
      {"asset:///etc/passwd", nullptr},
      {"asset://", nullptr},
      {"ftp://example.com/promo.json", nullptr},
      {"/etc/passwd", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::string why;
    const auto resolved = ResolvePromoUrl(c.url, "/opt/game data", &why);
    if (c.resolved == nullptr) {
      EXPECT_FALSE(resolved);
      EXPECT_FALSE(why.empty());
    } else {
      // value_or turns an unexpected refusal into text with its reason, so the row fails readably
      // rather than reading an empty optional.
      EXPECT_EQ(resolved.value_or("(refused: " + why + ")"), c.resolved);
    }
  }
  EXPECT_TRUE(IsRemoteUrl("Https://x"));
  EXPECT_FALSE(IsRemoteUrl("file:///x"));
}

}  // namespace
}  // namespace gy::test
