/*
 * Feeds the same texts to StrtodFromChars and std::from_chars, as double and as float, and demands
 * the same error code, stopping point and value. The table mixes plain numbers with cut-off
 * exponents, signs, blanks, hex prefixes, overflow and underflow.
 */
#include "platform/base/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace gy {
namespace {

// The browser's reader must read every text as the standard reader does: what it stops at,
// what it reports, and the value.
template <typename T>
void ExpectSameAsStandard(const std::string& text) {
  // No text in the table reads as 7, so an output still at 7 was not written.
  T mine = 7, standard = 7;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto a = StrtodFromChars(first, last, mine);
  const auto b = std::from_chars(first, last, standard);
  EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
  EXPECT_EQ(a.ptr - first, b.ptr - first) << '"' << text << '"';
  if (b.ec == std::errc()) {
    // NaN does not compare equal to itself, so EXPECT_EQ would fail even when both readers return
    // one.
    if (std::isnan(standard)) EXPECT_TRUE(std::isnan(mine)) << '"' << text << '"';
    else EXPECT_EQ(mine, standard) << '"' << text << '"';
  } else {
    EXPECT_EQ(mine, 7) << "a failed read leaves the value: \"" << text << '"';
  }
}

TEST(NumberText, ReadsAsTheStandardReaderDoes) {
  const char* texts[] = {"0", "-0", "1.5", "-2.25e3", "1e-5", ".5", "5.", "12abc", "1e", "1e+",
                         "inf", "-infinity", "nan", "NaN(1)", "", "-", "+1", " 1", "\t2", "abc",
                         "0x10", "0x1p3", "1e400", "-1e400", "3.5e38", "1e-50", "1e-40", "1e-320", "0.1", "123456789012345678901234567890"};
  for (const char* t : texts) {
    ExpectSameAsStandard<double>(t);
    ExpectSameAsStandard<float>(t);
  }
}

}  // namespace
}  // namespace gy
