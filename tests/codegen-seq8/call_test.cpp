// Calls and argument frames.
#include "codegen/gen18-call.h"

#include "codegen/inst.h"
#include "tests/common/codegen_listing.h"

namespace {

class CallTest : public SequenceTest {
protected:
    test_symbol fn_{"fn"};
    test_symbol p_{"p"};
};

TEST_F(CallTest, DirectCall) {
    EXPECT_EQ(Listing(o18_call_direct(&fn_.sym, 0, 0, AT)), "call fn, 0; word2 fn");
    EXPECT_EQ(Listing(o18_call_direct(&fn_.sym, 2, 5, AT)), "call fn + 2, 0; word2 fn + 2; subfsr 1, 5");
    EXPECT_EQ(Listing(o18_call_direct(&fn_.sym, 0, 126, AT)), "call fn, 0; word2 fn; subfsr 1, 63; subfsr 1, 63");
    ocode *list = o18_call_direct(&fn_.sym, 0, 0, AT);
    EXPECT_EQ(list->data.inst.ins->operand[0].reloct, 1);
    EXPECT_EQ(list->next->data.inst.ins->operand[0].reloct, 14);
    objFree(list);
}

TEST_F(CallTest, IndirectCall) {
    EXPECT_EQ(Listing(o18_call_indirect(&p_.sym, 4, 0, 0, 1, AT)),
              "movff p + 6; word2 PCLATU; movff p + 5; word2 PCLATH; movf p + 4, 0, 1; callw");
}

// A two-byte pointer holds no upper byte: PCLATU is cleared, else a value that
// an earlier three-byte call left there would send CALLW elsewhere.
TEST_F(CallTest, TwoBytePointerClearsTheUpperLatch) {
    EXPECT_EQ(Listing(o18_call_indirect(&p_.sym, 0, 1, 2, 0, AT)),
              "clrf PCLATU, 0; movff p + 1; word2 PCLATH; movlb high( p ); movf p, 0, 1; callw; "
              "subfsr 1, 2");
    // The flags count by their low 8 bits.
    EXPECT_EQ(Listing(o18_call_indirect(&p_.sym, 0, 0x100, 0, 0x100, AT)),
              "clrf PCLATU, 0; movff p + 1; word2 PCLATH; movf p, 0, 1; callw");
}

// The structure result is copied out of the argument area before FSR1 moves
// back over it, since an interrupt pushes its context above FSR1.
TEST_F(CallTest, StructureResultIsCopiedBeforeTheRelease) {
    test_symbol r("r");
    EXPECT_EQ(Listing(o18_call_direct_result(&fn_.sym, 0, 5, &r.sym, 1, 5, AT)),
              "call fn, 0; word2 fn; movff POSTINC0; word2 r + 1; movff POSTINC0; word2 r + 2; "
              "movff POSTINC0; word2 r + 3; movff POSTINC0; word2 r + 4; movff POSTINC0; "
              "word2 r + 5; subfsr 1, 5");
    EXPECT_EQ(Listing(o18_call_indirect_result(&p_.sym, 0, 0, 70, 1, &r.sym, 0, 2, AT)),
              "movff p + 2; word2 PCLATU; movff p + 1; word2 PCLATH; movf p, 0, 1; callw; "
              "movff POSTINC0; word2 r; movff POSTINC0; word2 r + 1; subfsr 1, 63; subfsr 1, 7");
    EXPECT_EQ(Listing(o18_call_indirect_result(&p_.sym, 0, 1, 6, 0, &r.sym, 0, 1, AT)),
              "clrf PCLATU, 0; movff p + 1; word2 PCLATH; movlb high( p ); movf p, 0, 1; callw; "
              "movff POSTINC0; word2 r; subfsr 1, 6");
    // Without a result the sequence is the plain call's.
    EXPECT_EQ(Listing(o18_call_direct_result(&fn_.sym, 0, 3, &r.sym, 0, 0, AT)),
              Listing(o18_call_direct(&fn_.sym, 0, 3, AT)));
}

TEST_F(CallTest, StackStepsOf63) {
    const struct {
        int n;
        const char *expect;
    } cases[] = {
        {0, ""},
        {-3, ""},
        {1, "addfsr 1, 1"},
        {63, "addfsr 1, 63"},
        {100, "addfsr 1, 63; addfsr 1, 37"},
        {126, "addfsr 1, 63; addfsr 1, 63"},
        {130, "addfsr 1, 63; addfsr 1, 63; addfsr 1, 4"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(o18StackAlloc(c.n, AT)), c.expect) << c.n;
}

}  // namespace
