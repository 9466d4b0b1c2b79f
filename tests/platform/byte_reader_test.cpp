// Counted texts of the binary formats: the length is cut to the field, and a
// field the data ends inside reads as zeros and marks the reader overrun.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bytes/byte_reader.h"

namespace lp {
namespace {

TEST(ByteReader, CountedTextsKeepToTheirFieldAndTheData) {
  struct Case {
    std::vector<uint8_t> data;
    size_t maxLen;
    std::string text;
    size_t pos;
    bool ok;
  };
  const Case cases[] = {
      {{3, 'a', 'b', 'c', 'x', 9}, 4, "abc", 5, true},   // the rest of the field skipped
      {{9, 'a', 'b', 'c', 'd', 9}, 4, "abcd", 5, true},  // a length past the field is cut
      {{0, 'a', 'b'}, 2, "", 3, true},
      {{4, 'a', 'b'}, 4, std::string("ab\0\0", 4), 3, false},  // the data ends inside
      {{2}, 3, std::string("\0\0", 2), 1, false},
      {{}, 3, "", 0, false},
  };
  for (const Case& c : cases) {
    ByteReader r(c.data);
    EXPECT_EQ(r.counted(c.maxLen), c.text) << c.data.size();
    EXPECT_EQ(r.pos(), c.pos) << c.data.size();
    EXPECT_EQ(r.ok(), c.ok) << c.data.size();
  }
  // Reading on after a field stays in step with the data.
  const std::vector<uint8_t> two = {1, 'x', 0, 2, 'y', 'z'};
  ByteReader r(two);
  EXPECT_EQ(r.counted(2), "x");
  EXPECT_EQ(r.counted(2), "yz");
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.u8(), 0);
  EXPECT_FALSE(r.ok());
}

}  // namespace
}  // namespace lp
