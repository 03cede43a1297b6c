// Actions that korvash-traditional takes from the extended grammar and that
// keep a value in a compiler temporary: the temporaries of this build are
// near, in the access bank, so these actions address them without a bank
// select (the extended build's temporaries are banked and selected).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "codegen/gen18tmp.h"
#include "codegen/i18inst.h"
#include "tests/select/action_fixture.h"

namespace {

class TemporaryActions : public TemporaryActionTest {
protected:
    // A leaf's code: MOVLW mark, to show where it is joined.
    static void mark(int i, int mark) { leaf(i).ilist = objInst(i18_MOVLW(mark), AT); }
    static void bitfield(attrib_entry &e, int offset, int width) {
        e.bit_offset = offset;
        e.bit_width = width;
    }
    // The four bytes of a 32-bit temporary as a leaf's place.
    static void temporary32(attrib_entry &e) {
        e.loc_sym = tmp_get_sym();
        e.loc_offset = static_cast<int32_t>(tmp_alloc(4));
    }

public:
    test_symbol banked_{"d"};
    test_symbol access_{"a", NEAR_RANGE};
};

struct temporary_case {
    int rule;
    const char *text;
    std::function<void(TemporaryActions &)> prepare;
    const char *expect;  // %t stands for the temporaries' symbol
};

// The listing with the temporaries' symbol in place of %t.
std::string with_temporaries(std::string text) {
    for (size_t at; (at = text.find("%t")) != std::string::npos;) text.replace(at, 2, tmp_get_sym()->name);
    return text;
}

TEST_F(TemporaryActions, TemporariesAreAddressedWithoutABankSelect) {
    const temporary_case cases[] = {
        // x.field = W through FSR0 and TBLPTR: the value waits in t while the
        // pointer's code runs (a 2-bit field at bit 3).
        {3866, "stmt: I_MOV8(rvbitffsr0,wreg)",
         [](TemporaryActions &) {
             mark(1, 1);
             bitfield(leaf(1), 3, 2);
             mark(2, 2);
         },
         "movlw 2; movwf %t, 0; movlw 1; movf %t, 0, 0; andlw 3; movwf PRODL, 0; rlncf PRODL, 1, 0; "
         "rlncf PRODL, 1, 0; rlncf PRODL, 1, 0; movlw 231; andwf INDF0, 0, 0; iorwf PRODL, 0, 0; movwf INDF0, 0"},
        {3867, "stmt: I_MOV8(rvbitftblptr,wreg)",
         [](TemporaryActions &) {
             mark(1, 1);
             bitfield(leaf(1), 0, 3);
             mark(2, 2);
         },
         "movlw 2; movwf %t, 0; movlw 1; movf %t, 0, 0; andlw 7; movwf PRODL, 0; tblrd; movlw 248; "
         "andwf TABLAT, 0, 0; iorwf PRODL, 0, 0; movwf TABLAT, 0; tblwt"},
        {3862, "wreg: I_MOV8(rvbitffsr0,wreg)",
         [](TemporaryActions &) {
             mark(1, 1);
             bitfield(leaf(1), 1, 1);
             mark(2, 2);
         },
         "movlw 2; movwf %t, 0; movlw 1; movf %t, 0, 0; andlw 1; movwf PRODL, 0; movwf PRODL + 1, 0; "
         "rlncf PRODL, 1, 0; movlw 253; andwf INDF0, 0, 0; iorwf PRODL, 0, 0; movwf INDF0, 0; movf PRODL + 1, 0, 0"},
        {3863, "wreg: I_MOV8(rvbitftblptr,wreg)",
         [](TemporaryActions &) {
             mark(1, 1);
             bitfield(leaf(1), 0, 8);
             mark(2, 2);
         },
         "movlw 2; movwf %t, 0; movlw 1; movf %t, 0, 0; andlw 255; movwf PRODL, 0; movwf PRODL + 1, 0; "
         "tblrd; movlw 0; andwf TABLAT, 0, 0; iorwf PRODL, 0, 0; movwf TABLAT, 0; movf PRODL + 1, 0, 0; tblwt"},
        // W << W: the count waits in t, which the loop counts down.
        {3065, "wreg: I_SHL8(wreg,wreg)",
         [](TemporaryActions &) {
             mark(1, 1);
             mark(2, 2);
         },
         "movlw 2; movwf %t, 0; movlw 1; movf %t, 1, 0; OC_BZ 5; rlncf WREG, 1, 0; andlw 254; "
         "decf %t, 1, 0; OC_BNZ -3"},
        // s.f = !s.f on one banked field: the old byte kept in t.
        {3842, "vnbitfoneram16: I_MOV8(I_IND8RAM16(bitfoneram16),vnbitfoneram16)",
         [](TemporaryActions &t) {
             for (int i : {1, 2}) {
                 mark(i, i);
                 leaf(i).loc_sym = &t.banked_.sym;
                 leaf(i).loc_offset = 1;
                 bitfield(leaf(i), 4, 1);
             }
         },
         "movlw 1; movlw 2; movlb high( d + 1 ); movf d + 1, 0, 1; btg d + 1, 4, 1; movwf %t, 0"},
        // 32-bit temporaries worked on in place.
        {1378, "tmp32: I_cop32(tmp32,v32ram8)",
         [](TemporaryActions &t) {
             mark(1, 1);
             temporary32(leaf(1));
             mark(2, 2);
             leaf(2).loc_sym = &t.access_.sym;
         },
         "movlw 1; movlw 2; movf a, 0, 0; addwf %t, 1, 0; movf a + 1, 0, 0; addwfc %t + 1, 1, 0; "
         "movf a + 2, 0, 0; addwfc %t + 2, 1, 0; movf a + 3, 0, 0; addwfc %t + 3, 1, 0"},
        {1380, "tmp32: I_cop32(rv32fsr0,tmp32)",
         [](TemporaryActions &) {
             mark(1, 1);
             mark(2, 2);
             temporary32(leaf(2));
         },
         "movlw 2; movlw 1; movf POSTINC0, 0, 0; addwf %t, 1, 0; movf POSTINC0, 0, 0; "
         "addwfc %t + 1, 1, 0; movf POSTINC0, 0, 0; addwfc %t + 2, 1, 0; movf POSTINC0, 0, 0; "
         "addwfc %t + 3, 1, 0"},
        {3445, "tmp32: I_SHR32(tmp32,icnst)",
         [](TemporaryActions &) {
             mark(1, 1);
             temporary32(leaf(1));
             leaf(2).icnst_value = 8;
         },
         "movlw 1; movff %t + 1; word2 %t; movff %t + 2; word2 %t + 1; movff %t + 3; word2 %t + 2; "
         "clrf %t + 3, 0"},
    };
    for (const temporary_case &c : cases) {
        SetUp();
        ASSERT_STREQ(dbg_brg_rule_string(c.rule), c.text) << "rule " << c.rule;
        node_.data.expr.cop = B_ADD;
        c.prepare(*this);
        EXPECT_EQ(run(c.rule), with_temporaries(c.expect)) << "rule " << c.rule;
        TearDown();
    }
}

}  // namespace
