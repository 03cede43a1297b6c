// Calls, argument-frame releases and stack reservations without the
// extended instructions: FSR1 moves by POSTINC1/POSTDEC1 steps or by an
// addition to FSR1L, and an indirect call runs through a trampoline.
#include "codegen/gen18-call.h"

#include "codegen/inst.h"
#include "device/teshinst.h"
#include "options/options.h"
#include "tests/common/codegen_listing.h"

namespace {

class TraditionalCallTest : public SequenceTest {
protected:
    void TearDown() override { stack_multi_bank_flag = 0; }
    test_symbol fn_{"fn"};
    test_symbol p_{"p"};
    test_symbol pn_{"pn", NEAR_RANGE};
};

struct StackCase {
    int multi_bank;
    int n;
    const char *expect;
};

TEST_F(TraditionalCallTest, ArgumentFrameRelease) {
    const StackCase cases[] = {
        {0, 0, "call fn, 0; word2 fn"},
        {0, 1, "call fn, 0; word2 fn; movf POSTDEC1, 1, 0"},
        {0, 4,
         "call fn, 0; word2 fn; movf POSTDEC1, 1, 0; movf POSTDEC1, 1, 0; movf POSTDEC1, 1, 0; "
         "movf POSTDEC1, 1, 0"},
        {1, 4,
         "call fn, 0; word2 fn; movf POSTDEC1, 1, 0; movf POSTDEC1, 1, 0; movf POSTDEC1, 1, 0; "
         "movf POSTDEC1, 1, 0"},
        // W, which may hold an 8-bit result, waits in TABLAT.
        {0, 5,
         "call fn, 0; word2 fn; movwf TABLAT, 0; movlw 5; subwf FSR1L, 1, 0; "
         "movf TABLAT, 0, 0"},
        // A borrow reaches FSR1H through one post-decrement.
        {1, 5,
         "call fn, 0; word2 fn; movwf TABLAT, 0; movlw 5; subwf FSR1L, 0, 0; OC_BC 3; "
         "clrf FSR1L, 0; movf POSTDEC1, 1, 0; movwf FSR1L, 0; movf TABLAT, 0, 0"},
        // One literal moves FSR1L by at most 255.
        {0, 300,
         "call fn, 0; word2 fn; movwf TABLAT, 0; movlw 255; subwf FSR1L, 1, 0; movlw 45; "
         "subwf FSR1L, 1, 0; movf TABLAT, 0, 0"},
    };
    for (const auto &c : cases) {
        stack_multi_bank_flag = c.multi_bank;
        EXPECT_EQ(Listing(o18_call_direct(&fn_.sym, 0, c.n, AT)), c.expect)
            << "-ls " << c.multi_bank << ", " << c.n << " bytes";
    }
}

TEST_F(TraditionalCallTest, StackReservation) {
    const StackCase cases[] = {
        {0, 0, ""},
        {0, 2, "movf POSTINC1, 1, 0; movf POSTINC1, 1, 0"},
        {0, 3, "movlw 3; addwf FSR1L, 1, 0"},
        {1, 3, "movf POSTINC1, 1, 0; movf POSTINC1, 1, 0; movf POSTINC1, 1, 0"},
        {1, 4,
         "movf POSTINC1, 1, 0; movf POSTINC1, 1, 0; movf POSTINC1, 1, 0; movf POSTINC1, 1, 0"},
        {0, 5, "movlw 5; addwf FSR1L, 1, 0"},
        // A carry reaches FSR1H through one post-increment.
        {1, 5,
         "movlw 5; addwf FSR1L, 0, 0; OC_BNC 3; setf FSR1L, 0; movf POSTINC1, 1, 0; "
         "movwf FSR1L, 0"},
        {1, 256,
         "movlw 255; addwf FSR1L, 0, 0; OC_BNC 3; setf FSR1L, 0; movf POSTINC1, 1, 0; "
         "movwf FSR1L, 0; movlw 1; addwf FSR1L, 0, 0; OC_BNC 3; setf FSR1L, 0; "
         "movf POSTINC1, 1, 0; movwf FSR1L, 0"},
    };
    for (const auto &c : cases) {
        stack_multi_bank_flag = c.multi_bank;
        EXPECT_EQ(Listing(o18StackAlloc(c.n, AT)), c.expect)
            << "-ls " << c.multi_bank << ", " << c.n << " bytes";
    }
}

struct IndirectCase {
    symbol *pointer;
    int offset, banked, n, three_byte;
    const char *expect;
};

TEST_F(TraditionalCallTest, IndirectCallTrampoline) {
    const IndirectCase cases[] = {
        // PCLATU is cleared outside the trampoline: an earlier call through a
        // 3-byte pointer may have left it non-zero.
        {&pn_.sym, 0, 0, 5, 0,
         "clrf PCLATU, 0; OC_BRANCH 5; movff pn + 1; word2 PCLATH; movf pn, 0, 0; "
         "movwf PCL, 0; rcall -5; movwf TABLAT, 0; movlw 5; subwf FSR1L, 1, 0; "
         "movf TABLAT, 0, 0"},
        // MOVFF reaches every bank; only the MOVF needs the bank selected.
        {&p_.sym, 2, 1, 0, 0,
         "clrf PCLATU, 0; OC_BRANCH 6; movff p + 3; word2 PCLATH; movlb high( p + 2 ); "
         "movf p + 2, 0, 1; movwf PCL, 0; rcall -6"},
        {&pn_.sym, 0, 0, 1, 1,
         "OC_BRANCH 7; movff pn + 2; word2 PCLATU; movff pn + 1; word2 PCLATH; movf pn, 0, 0; "
         "movwf PCL, 0; rcall -7; movf POSTDEC1, 1, 0"},
        // The flags count by their low 8 bits.
        {&p_.sym, 0, 0x101, 0, 0x101,
         "OC_BRANCH 8; movff p + 2; word2 PCLATU; movff p + 1; word2 PCLATH; movlb high( p ); "
         "movf p, 0, 1; movwf PCL, 0; rcall -8"},
        {&p_.sym, 0, 0x100, 0, 0x100,
         "clrf PCLATU, 0; OC_BRANCH 5; movff p + 1; word2 PCLATH; movf p, 0, 1; "
         "movwf PCL, 0; rcall -5"},
    };
    for (const auto &c : cases) {
        ocode *list =
            o18_call_indirect(c.pointer, c.offset, c.banked, c.n, c.three_byte, AT);
        // The BRA lands on the RCALL and the RCALL, counting words from the
        // instruction after it, on the first word after the BRA; the
        // optimiser may neither move nor remove any of it.
        const ocode *bra = list->type == OC_BRANCH ? list : list->next;
        ASSERT_EQ(bra->type, OC_BRANCH);
        const ocode *rcall = bra->next;
        int words = 0;
        for (; rcall && !(rcall->type == OC_INST && rcall->data.inst.ins->opcode == RCALL);
             rcall = rcall->next)
            ++words;
        ASSERT_NE(rcall, nullptr);
        EXPECT_EQ(bra->data.branch.literal, words + 1);
        EXPECT_EQ(rcall->data.inst.ins->operand[0].data.literal, -(words + 1));
        for (const ocode *e = list; e != rcall->next; e = e->next)
            EXPECT_TRUE(e->is_immutable);
        for (const ocode *e = rcall->next; e; e = e->next)
            EXPECT_FALSE(e->is_immutable);
        EXPECT_EQ(Listing(list), c.expect);
    }
}

// The structure-result forms put the copy between the call and the release.
TEST_F(TraditionalCallTest, StructureResult) {
    test_symbol r("r");
    EXPECT_EQ(Listing(o18_call_indirect_result(&pn_.sym, 0, 0, 2, 0, &r.sym, 0, 1, AT)),
              "clrf PCLATU, 0; OC_BRANCH 5; movff pn + 1; word2 PCLATH; movf pn, 0, 0; "
              "movwf PCL, 0; rcall -5; movff POSTINC0; word2 r; movf POSTDEC1, 1, 0; "
              "movf POSTDEC1, 1, 0");
    EXPECT_EQ(Listing(o18_call_direct_result(&fn_.sym, 0, 1, &r.sym, 2, 1, AT)),
              "call fn, 0; word2 fn; movff POSTINC0; word2 r + 2; movf POSTDEC1, 1, 0");
}

}  // namespace
