// Cost functions of the labeller.
#include <gtest/gtest.h>

#include "select/labelcost.h"

namespace {

TEST(LabelCost, Log2IsTheBitOfAPowerOfTwo) {
    // A value with no bit set, or with more than one, gives -1: 6 is binary 110, so it has no
    // single bit position. 0x80000000 covers the top bit, which a signed 32-bit int would hold as
    // negative.
    const struct {
        uint32_t value;
        int expect;
    } cases[] = {{1, 0}, {8, 3}, {0, -1}, {6, -1}, {0x80000000u, 31}, {0xFF, -1}, {0x100, 8}};
    for (auto &c : cases) EXPECT_EQ(log2(c.value), c.expect) << c.value;
}

TEST(LabelCost, CountSetBits) {
    EXPECT_EQ(count_set_bits(0), 0);
    EXPECT_EQ(count_set_bits(0xFFFFFFFFu), 32);
    // 0xA5 is 1010 0101, two bits in each half.
    EXPECT_EQ(count_set_bits(0xA5), 4);
}

TEST(LabelCost, InPlaceByteShiftWords) {
    // Indexed by the shift count, and shared by left and right shifts and their _idx forms. The
    // cost does not grow steadily: 4 and 7 places take 3 words, fewer than 3 or 6 places at 4.
    const int words[] = {0, 2, 4, 4, 3, 4, 4, 3};
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(o18SHL8InPlaceByConstCost(n), words[n]) << n;
        EXPECT_EQ(o18SHL8InPlaceByConstCost_idx(n), words[n]) << n;
        EXPECT_EQ(o18SHR8InPlaceByConstCost(n), words[n]) << n;
        EXPECT_EQ(o18SHR8InPlaceByConstCost_idx(n), words[n]) << n;
    }
    // Counts outside 0 to 7 cost 0, the same as a shift by 0, so the cost alone does not tell a
    // caller that the count was out of range.
    for (int n : {8, 9, 255, -1}) {
        EXPECT_EQ(o18SHL8InPlaceByConstCost(n), 0) << n;
        EXPECT_EQ(o18SHR8InPlaceByConstCost_idx(n), 0) << n;
    }
}

}  // namespace
