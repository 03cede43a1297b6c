// The bit-field divide through the library, listed: the masks, rotations
// and sign extension that a run shows only as a right or wrong field value,
// and which byte operand each place of the field uses.
#include <string>

#include "ir/gensymbols.h"
#include "select/reduce.h"
#include "select/shapes-mlib.h"
#include "tests/common/codegen_listing.h"

namespace {

class BitfieldDivide : public SequenceTest {
protected:
    std::string divide(int place, int offset, int width, int sign_extend) {
        attrib_entry field{};
        field.loc_sym = &far_.sym;
        field.loc_offset = 1;
        field.bit_offset = offset;
        field.bit_width = width;
        field.bit_flags = sign_extend;
        return Listing(bitfield_divide_by_library(field, place, __div08ssym, AT));
    }
};

TEST_F(BitfieldDivide, ASignedFieldIsExtendedFromItsTopBit) {
    // 3 bits at bit 2: in place 0x1C, the rest 0xE3, extension bits 0xF8.
    const std::string list = divide(BITFIELD_BYTE_IN_BANKED_RAM, 2, 3, 1);
    EXPECT_EQ(list,
              "movlb high( f + 1 ); movf f + 1, 0, 1; andlw 28; rrncf WREG, 0, 0; rrncf WREG, 0, 0; "
              "OC_BTFBC WREG+0, 2, 0 --> 2; iorlw 248; movwf POSTINC1, 0; call __div08s, 0; word2 __div08s; subfsr 1, 1; "
              "rlncf INDF1, 1, 0; rlncf INDF1, 1, 0; movlw 28; andwf INDF1, 1, 0; movlw 227; andwf f + 1, 1, 1; "
              "movf INDF1, 0, 0; iorwf f + 1, 1, 1")
        << list;
}

TEST_F(BitfieldDivide, AnUnsignedFieldAtBitZeroNeedsNoRotation) {
    const std::string list = divide(BITFIELD_BYTE_AT_FSR0, 0, 8, 0);
    EXPECT_EQ(list,
              "movf INDF0, 0, 0; andlw 255; movwf POSTINC1, 0; call __div08s, 0; word2 __div08s; subfsr 1, 1; "
              "movlw 255; andwf INDF1, 1, 0; movlw 0; andwf INDF0, 1, 0; movf INDF1, 0, 0; iorwf INDF0, 1, 0")
        << list;
}

TEST_F(BitfieldDivide, AFieldInProgramMemoryIsReadAndWrittenThroughTheTableLatch) {
    const std::string list = divide(BITFIELD_BYTE_AT_TBLPTR, 7, 1, 1);
    EXPECT_EQ(list.substr(0, list.find("; rrncf")), "tblrd; movf TABLAT, 0, 0; andlw 128") << list;
    EXPECT_EQ(list.substr(list.rfind("; movf INDF1")), "; movf INDF1, 0, 0; iorwf TABLAT, 1, 0; tblwt") << list;
}

}  // namespace
