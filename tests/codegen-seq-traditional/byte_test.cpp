// One-byte builders of the compiler without the extended instructions: the
// shift in place by W and the one-bit bit-field updates.
#include "codegen/gen18-8.h"
#include "tests/common/codegen_listing.h"

namespace {

class TraditionalByteTest : public SequenceTest {};

// The whole count in W is used: x <<= 9 on an 8-bit x leaves 0 (taking the
// count modulo 8 would shift by 1). ANDLW 0xFF only sets Z from W.
TEST_F(TraditionalByteTest, ShiftLeftInPlaceByW) {
    EXPECT_EQ(Listing(o18SHL8InPlaceByW(n, 1, 0, AT)),
              "andlw 255; OC_BZ 5; rlncf n + 1, 1, 0; bcf n + 1, 0, 0; decf WREG, 1, 0; "
              "OC_BNZ -3");
    EXPECT_EQ(Listing(o18SHL8InPlaceByW(v, 0, 1, AT)),
              "andlw 255; OC_BZ 5; rlncf v, 1, 1; bcf v, 0, 1; decf WREG, 1, 0; OC_BNZ -3");
}

struct BitCase {
    int cop, constant;
    const char *expect;
};

TEST_F(TraditionalByteTest, OneBitFieldWithLiteral) {
    // Only bit 0 of the literal counts.
    const BitCase cases[] = {
        {B_AND, 1, ""},       {B_AND, 2, "bcf n + 2, 5, 0"}, {B_OR, 0, ""},
        {B_OR, 3, "bsf n + 2, 5, 0"}, {B_XOR, 1, "btg n + 2, 5, 0"}, {B_XOR, 2, ""},
        {B_ADD, 3, "btg n + 2, 5, 0"}, {B_ADD, 0, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Listing(o18copBitfieldOneLiteral(c.cop, n, 2, 0, 5, c.constant, AT)), c.expect)
            << c.cop << " " << c.constant;
        // The form with the rule actions' unused arguments gives the same.
        EXPECT_EQ(Listing(o18copBitfieldOneLiteral(c.cop, n, 2, 1, 7, 5, 9, c.constant, AT)),
                  c.expect)
            << c.cop << " " << c.constant;
    }
    // No bank select of its own.
    EXPECT_EQ(Listing(o18copBitfieldOneLiteral(B_OR, v, 0, 1, 0, 1, AT)), "bsf v, 0, 1");
}

TEST_F(TraditionalByteTest, OneBitFieldOtherOperationIsAnInternalError) {
    EXPECT_DEATH(o18copBitfieldOneLiteral(4, n, 0, 0, 0, 1, AT), "Internal compiler error");
}

}  // namespace
