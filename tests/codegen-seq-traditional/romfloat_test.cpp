// Program-memory float increments and decrements through the math library.
#include "codegen/gen18-romfloat.h"

#include "tests/common/codegen_listing.h"

namespace {

class TraditionalRomFloatTest : public SequenceTest {};

// Read upwards into A (TBLPTR stays on the top byte), B = 1.0 (0x3F800000),
// the library call, written back downwards: TBLPTR ends on the low byte.
#define ONE_IN_B                                                                   \
    "clrf BARGB2, 0; clrf BARGB2 + 1, 0; movlw 128; movwf BARGB2 + 2, 0; movlw 63; " \
    "movwf BARGB2 + 3, 0; "
#define WRITE_BACK                                                                 \
    "movff AARGB2 + 3; word2 TABLAT; tblwtpostdec; movff AARGB2 + 2; word2 TABLAT; "  \
    "tblwtpostdec; movff AARGB2 + 1; word2 TABLAT; tblwtpostdec; movff AARGB2; "      \
    "word2 TABLAT; tblwt"

TEST_F(TraditionalRomFloatTest, PreSteps) {
    const std::string read =
        "tblrdpostinc; movff TABLAT; word2 AARGB2; tblrdpostinc; movff TABLAT; "
        "word2 AARGB2 + 1; tblrdpostinc; movff TABLAT; word2 AARGB2 + 2; tblrd; "
        "movff TABLAT; word2 AARGB2 + 3; ";
    EXPECT_EQ(Listing(o18PreIncROMFloat(AT)),
              read + ONE_IN_B "call FPA32, 0; word2 FPA32; " WRITE_BACK);
    EXPECT_EQ(Listing(o18PreDecROMFloat(AT)),
              read + ONE_IN_B "call FPS32, 0; word2 FPS32; " WRITE_BACK);
}

// The old value goes to the destination byte by byte as it is read. The
// increment also pushes it before the call and pops it into the
// destination after the write-back, so that a destination in the A area
// (which the call overwrites) holds the old value too.
TEST_F(TraditionalRomFloatTest, PostSteps) {
    const std::string read =
        "tblrdpostinc; movff TABLAT; word2 AARGB2; movff TABLAT; word2 d + 2; "
        "tblrdpostinc; movff TABLAT; word2 AARGB2 + 1; movff TABLAT; word2 d + 3; "
        "tblrdpostinc; movff TABLAT; word2 AARGB2 + 2; movff TABLAT; word2 d + 4; "
        "tblrd; movff TABLAT; word2 AARGB2 + 3; movff TABLAT; word2 d + 5; ";
    const std::string push =
        "movff AARGB2; word2 POSTINC1; movff AARGB2 + 1; word2 POSTINC1; "
        "movff AARGB2 + 2; word2 POSTINC1; movff AARGB2 + 3; word2 POSTINC1; ";
    const std::string pop =
        "; movf POSTDEC1, 1, 0; movff POSTDEC1; word2 d + 5; movff POSTDEC1; word2 d + 4; "
        "movff POSTDEC1; word2 d + 3; movff INDF1; word2 d + 2";
    EXPECT_EQ(Listing(o18PstIncROMFloat(d, 2, AT)),
              read + push + ONE_IN_B "call FPA32, 0; word2 FPA32; " WRITE_BACK + pop);
    EXPECT_EQ(Listing(o18PstDecROMFloat(d, 2, AT)),
              read + ONE_IN_B "call FPS32, 0; word2 FPS32; " WRITE_BACK);
}

}  // namespace
