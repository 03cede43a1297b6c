// Byte moves, frame access, pushes and pops, runtime calls, aggregate
// initialisation and trailing-advance removal.
#include "codegen/gen18move.h"
#include "codegen/gen18stackinit.h"

#include "codegen/i18inst.h"
#include "device/teshinst.h"
#include "frontend/initdata.h"
#include "options/options.h"
#include "tests/common/codegen_listing.h"
#include "tests/common/sequence_bench.h"

namespace {

// Checks byte moves between registers, memory and the frame, pushes and pops on the software
// stack, block initialisation and the removal of trailing pointer advances. Most checks compare a
// listing; the push and pop pair is also executed, with the stack carried from one bench to
// another. Frame bytes are addressed from FSR2 and the software stack through FSR1. Initialiser
// chains come from the Items helper, which links them only when a builder is about to receive
// them.
class MoveTest : public SequenceTest {};

// PLUSW2 takes its index from W, so storing W in frame byte 4 first saves it in INDF1, while a
// movff from memory needs no such step. Loading two bytes from offset 0 steps FSR2 up with
// POSTINC2 and back with POSTDEC2, which leaves it unchanged; three bytes use an index instead.
// The index is one byte wide, so 255 is followed by 0. A move of 0 bytes gives an empty list.
TEST_F(MoveTest, RegisterMemoryAndFrameMoves) {
    const struct {
        ocode *list;
        const char *expect;
    } cases[] = {
        {o18MovWF(&far_.sym, 1, 1, AT), "movwf f + 1, 1"},
        {o18Banksel(&far_.sym, 2, AT), "movlb high( f + 2 )"},
        {o18MovFFX(3, &far_.sym, 1, &near_.sym, 4, AT),
         "movff f + 1; word2 n + 4; movff f + 2; word2 n + 5; movff f + 3; word2 n + 6"},
        {o18MovFFX(0, &far_.sym, 0, &near_.sym, 0, AT), ""},
        {o18MovSS(3, 9, AT), "movss 3; word2 9"},
        {o18MovSF(2, &far_.sym, 1, AT), "movsf 2; word2 f + 1"},
        {o18MoveWToStack(0, AT), "movwf INDF2, 0"},
        {o18MoveWToStack(4, AT), "movwf INDF1, 0; movlw 4; movff INDF1; word2 PLUSW2"},
        {o18MoveFToStack(&far_.sym, 1, 0, AT), "movff f + 1; word2 INDF2"},
        {o18MoveFToStack(&far_.sym, 1, 3, AT), "movlw 3; movff f + 1; word2 PLUSW2"},
        {o18LoadStackW(0, AT), "movf INDF2, 0, 0"},
        {o18LoadStackW(6, AT), "movlw 6; movf PLUSW2, 0, 0"},
        {o18LoadStack(0, &near_.sym, 1, 2, AT), "movff POSTINC2; word2 n + 1; movff POSTDEC2; word2 n + 2"},
        {o18LoadStack(0, &near_.sym, 0, 3, AT),
         "movff INDF2; word2 n; movlw 1; movff PLUSW2; word2 n + 1; movlw 2; movff PLUSW2; word2 n + 2"},
        {o18LoadStack(255, &near_.sym, 0, 2, AT),
         "movlw 255; movff PLUSW2; word2 n; movlw 0; movff PLUSW2; word2 n + 1"},
        {o18LoadStack(3, &near_.sym, 0, 1, AT), "movlw 3; movff PLUSW2; word2 n"},
        {o18CallTULVARK(__div08usym, AT), "call __div08u, 0; word2 __div08u"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

// The symbol decides what offset and banked mean. INDF0 and TBLPTRL ignore both, and INDF2 takes
// the offset as a frame index. For a variable, banked asks for a movlb first; without it far_
// still uses access operand 1, so its bank must already be selected.
TEST_F(MoveTest, LoadWByOperandForm) {
    const struct {
        symbol *sym;
        int32_t offset;
        int banked;
        const char *expect;
    } cases[] = {
        {INDF0sym, 3, 1, "movf INDF0, 0, 0"},
        {TBLPTRLsym, 3, 1, "tblrd; movf TABLAT, 0, 0"},
        {INDF2sym, 0, 1, "movf INDF2, 0, 0"},
        {INDF2sym, 5, 1, "movlw 5; movf PLUSW2, 0, 0"},
        {&far_.sym, 2, 1, "movlb high( f + 2 ); movf f + 2, 0, 1"},
        {&far_.sym, 0, 0, "movf f, 0, 1"},
        {&near_.sym, 0, 0, "movf n, 0, 0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Listing(o18LoadW(c.sym, c.offset, c.banked, AT)), c.expect) << c.sym->name;
}

TEST_F(MoveTest, PushAndPopOrder) {
    // The software stack grows upwards: FSR1 addresses its first free byte.
    EXPECT_EQ(Listing(o18Push(&far_.sym, 0, 2, AT)), "movff f; word2 POSTINC1; movff f + 1; word2 POSTINC1");
    EXPECT_EQ(Listing(o18PushRev(&far_.sym, 0, 2, AT)), "movff f + 1; word2 POSTINC1; movff f; word2 POSTINC1");
    // FSR1 points one past the last pushed byte, so the leading movf steps it back without
    // changing W. The last read uses INDF1 and not POSTDEC1: three bytes thus take exactly three
    // steps, and FSR1 ends on the lowest popped byte, which is the first free one again.
    EXPECT_EQ(Listing(o18Pop(&far_.sym, 0, 3, AT)),
              "movf POSTDEC1, 1, 0; movff POSTDEC1; word2 f + 2; movff POSTDEC1; word2 f + 1; "
              "movff INDF1; word2 f");
    // Fills the destination from its lowest byte upwards, which matches the order that o18PushRev
    // leaves on the stack.
    EXPECT_EQ(Listing(o18PopRev(&far_.sym, 0, 2, AT)),
              "movf POSTDEC1, 1, 0; movff POSTDEC1; word2 f; movff INDF1; word2 f + 1");
    EXPECT_EQ(Listing(o18Pop(&near_.sym, 4, 1, AT)), "movf POSTDEC1, 1, 0; movff INDF1; word2 n + 4");
    // A count of 0 yields no list at all, so not even the leading step of the pop is emitted.
    EXPECT_EQ(o18Push(&far_.sym, 0, 0, AT), nullptr);
    EXPECT_EQ(o18Pop(&far_.sym, 0, 0, AT), nullptr);
}

// The pop runs on a second bench that gets the stack as the push left it.
TEST_F(MoveTest, PopUndoesPushOnTheUpwardStack) {
    const uint16_t top = bench::ListRun::STACK_POINTER;
    SequenceBench push(bench::Mode::Extended), pop(bench::Mode::Extended);
    for (int n : {1, 2, 4}) {
        for (bool reversed : {false, true}) {
            ASSERT_EQ(push.load(reversed ? o18PushRev(&far_.sym, 0, n, AT) : o18Push(&far_.sym, 0, n, AT)), "");
            ASSERT_EQ(pop.load(reversed ? o18PopRev(&far_.sym, 0, n, AT) : o18Pop(&far_.sym, 0, n, AT)), "");
            // Each byte gets its own value, 0x11, 0x22 and so on, so a swapped order shows up.
            for (int i = 0; i < n; ++i) push.set("f", 0x11 * (i + 1), 1, i);
            ASSERT_EQ(push.run(), "");
            EXPECT_EQ(push.core().fsr(1), top + n);
            // Push lays the bytes out from the lowest; PushRev from the highest.
            for (int i = 0; i < n; ++i) {
                // For n = 4 and a reversed push, the lowest stack byte, i = 0, holds source byte
                // 3, which is 0x44; a plain push leaves 0x11 there.
                EXPECT_EQ(push.core().peek(top + i), 0x11 * ((reversed ? n - 1 - i : i) + 1)) << n << " " << i;
                pop.core().poke(top + i, push.core().peek(top + i));
            }
            // The pop starts from the pointer as the push left it. With its own initial pointer it
            // would read below the pushed bytes.
            pop.core().set_fsr(1, push.core().fsr(1));
            ASSERT_EQ(pop.run(), "");
            EXPECT_EQ(pop.core().fsr(1), top) << n;
            for (int i = 0; i < n; ++i) EXPECT_EQ(pop.get("f", 1, i), 0x11 * (i + 1)) << n << " " << i;
        }
    }
}

// Initialiser items, one per byte.
struct Items {
    // Mutable because first() sets the links on a const object, such as a row of a const table.
    // There is room for 4 items and no check against more.
    mutable initial_data items[4]{};
    int count = 0;
    // Keeps the low 8 bits of v. The returned reference lets a chain of calls build the items in
    // byte order.
    Items &Value(int v) {
        items[count].kind = VALUE_INITIALIZER;
        items[count].value = static_cast<uint8_t>(v);
        return Link();
    }
    // One byte of the address sym + addend: byte 0 is the low one, 1 the high one and 2 the upper
    // one.
    Items &Address(symbol *sym, int32_t addend, int byte) {
        items[count].kind = ADDRESS_INITIALIZER;
        items[count].sym = sym;
        items[count].offset = addend;
        items[count].byte_number = byte;
        return Link();
    }
    // Sets only the kind, for testing how a builder treats an item that is neither a value nor an
    // address.
    Items &Expression() {
        items[count].kind = EXPRESSION_INITIALIZER;
        return Link();
    }
    // Counts the item just filled, so that items[count] is again the next unused one. The next
    // pointers are left to first().
    Items &Link() {
        ++count;
        return *this;
    }
    // Chained here: a copy must not point into the original.
    const initial_data *first() const {
        // Rebuilds every link on each call and ends the chain with null. The result points into
        // this object and is valid only while it lives; without items it is null.
        for (int i = 0; i < count; ++i) items[i].next = i + 1 < count ? &items[i + 1] : nullptr;
        return count ? &items[0] : nullptr;
    }
};

// Item i goes straight to operand k + i, and the operand wraps at 8 bits: from k = 255 the second
// value lands at 0. An expression item emits nothing, yet the value after it still goes to operand
// 2 when k is 1.
TEST_F(MoveTest, IndexedInitialisation) {
    test_symbol a("a");
    const struct {
        int k;
        Items items;
        const char *expect;
    } cases[] = {
        {4, Items().Value(0).Value(0xFF).Value(0x12), "clrf 4, 0; setf 5, 0; movlw 18; movwf 6, 0"},
        {3, Items().Address(&a.sym, 2, 0).Address(&a.sym, 2, 1),
         "movlw a + 2; movwf 3, 0; movlw high( a + 2 ); movwf 4, 0"},
        {0, Items().Address(&a.sym, -1, 2), "movlw upper( a + -1 ); movwf 0, 0"},
        {255, Items().Value(1).Value(2), "movlw 1; movwf 255, 0; movlw 2; movwf 0, 0"},
        // An item of another kind keeps its byte position.
        {1, Items().Expression().Value(5), "movlw 5; movwf 2, 0"},
        {1, Items(), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Listing(o18_initialize_stack_block_idx(c.k, c.items.first(), AT)), c.expect);
}

// One item is stored directly through INDF2 or PLUSW2, using INDF1 while W is needed for the
// index. Two or more items set FSR0 to the frame address once and then walk it with POSTINC0. At k
// = 0 the pointer is a plain copy of FSR2.
TEST_F(MoveTest, InitialisationWithoutIndexedOperands) {
    test_symbol a("a");
    // The flag is global and the listings below belong to this setting: the high byte of FSR2 is
    // copied to FSR0 with no carry added from the low byte.
    stack_multi_bank_flag = 0;
    const struct {
        int k;
        Items items;
        const char *expect;
    } cases[] = {
        {0, Items().Value(0), "clrf INDF2, 0"},
        {3, Items().Value(0xFF), "movlw 3; setf PLUSW2, 0"},
        {0, Items().Value(0x12), "movlw 18; movwf INDF2, 0"},
        {3, Items().Value(0x12), "movlw 18; movwf INDF1, 0; movlw 3; movff INDF1; word2 PLUSW2"},
        {2, Items().Address(&a.sym, 0, 1), "movlw high( a ); movwf INDF1, 0; movlw 2; movff INDF1; word2 PLUSW2"},
        {2, Items().Expression(), ""},
        {2, Items(), ""},
        {4, Items().Value(0).Value(0xFF).Value(0x12),
         "movf FSR2L, 0, 0; addlw 4; movwf FSR0L, 0; movff FSR2L + 1; word2 FSR0L + 1; "
         "clrf POSTINC0, 0; setf POSTINC0, 0; movlw 18; movwf POSTINC0, 0"},
        {0, Items().Address(&a.sym, 1, 0).Address(&a.sym, 1, 1),
         "movff FSR2L; word2 FSR0L; movff FSR2L + 1; word2 FSR0L + 1; "
         "movlw a + 1; movwf POSTINC0, 0; movlw high( a + 1 ); movwf POSTINC0, 0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Listing(o18_initialize_stack_block(c.k, c.items.first(), AT)), c.expect);
}

TEST_F(MoveTest, InitialisationFaults) {
    test_symbol a("a");
    // An address has bytes 0 to 2 here, so both builders must refuse byte number 3.
    Items bad_selector = Items().Address(&a.sym, 0, 3);
    EXPECT_DEATH(o18_initialize_stack_block_idx(0, bad_selector.first(), AT), "Internal compiler error");
    EXPECT_DEATH(o18_initialize_stack_block(0, bad_selector.first(), AT), "Internal compiler error");
    // The builder without indexed operands refuses an expression item in a longer chain, although
    // the indexed one skips it and a chain of that single item gives an empty list.
    Items other_kind = Items().Value(1).Expression();
    EXPECT_DEATH(o18_initialize_stack_block(0, other_kind.first(), AT), "Internal compiler error");
}

// Supplies Build for the removal tests, which need short lists with chosen instructions at the
// end.
class RemoveTrailingTest : public SequenceTest {
protected:
    // Appends the instructions in the order given. The list starts as null, so the head returned
    // by each append has to be kept.
    ocode *Build(std::initializer_list<ins *> insts) {
        ocode *list = nullptr;
        for (ins *i : insts) list = o18AppendInst(list, i, AT);
        return list;
    }
};

// A movf of POSTINC0 onto itself, destination 1, serves only to move the pointer, so at the end of
// a list it can go. Each remover strips one kind of advance from the tail and stops at the first
// other instruction. The count it reports is what remains, not what was removed.
TEST_F(RemoveTrailingTest, TrailingAdvancesOnly) {
    int count = -1;
    ocode *list = o18RemoveTrailingPOSTINCs(
        Build({i18_opWF(MOVF, &near_.sym, 0, 0), i18_opWF(MOVF, POSTINC0sym, 0, 1),
               i18_opWF(MOVF, POSTINC0sym, 0, 1)}),
        &count);
    // Two of three instructions were removed, so one remains.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Listing(list), "movf n, 0, 0");

    list = o18RemoveTrailingPOSTINCs(
        Build({i18_opWF(MOVF, POSTINC0sym, 0, 1), i18_opWF(MOVF, POSTINC0sym, 0, 1)}), &count);
    // When everything is stripped the result is null and there is nothing left to free.
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(count, 0);

    // Destination W, an advance in the middle, the other pointer's advance.
    list = o18RemoveTrailingPOSTINCs(
        Build({i18_opWF(MOVF, POSTINC0sym, 0, 1), i18_opWF(MOVF, &near_.sym, 0, 0),
               i18_opWF(MOVF, POSTINC0sym, 0, 0)}),
        &count);
    // The last movf loads W, so it is no mere advance. It ends the scan at once, and the advance
    // at the front stays as well.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Listing(list), "movf POSTINC0, 1, 0; movf n, 0, 0; movf POSTINC0, 0, 0");

    // The count pointer may be null. Only the POSTDEC0 step is removed; the POSTINC0 step before
    // it belongs to the other remover.
    list = o18RemoveTrailingPOSTDECs(
        Build({i18_opWF(MOVF, POSTINC0sym, 0, 1), i18_opWF(MOVF, POSTDEC0sym, 0, 1)}), nullptr);
    EXPECT_EQ(Listing(list), "movf POSTINC0, 1, 0");

    // The table-read removers work the same way: two trailing increments go and the decrement
    // before them stays.
    list = o18RemoveTrailingTBLRDPOSTINCs(Build({i18_TBLRDPOSTDEC(), i18_TBLRDPOSTINC(), i18_TBLRDPOSTINC()}), &count);
    EXPECT_EQ(count, 1);
    ASSERT_NE(list, nullptr);
    // The surviving element must end the list, with no link left to a removed one.
    EXPECT_EQ(list->next, nullptr);
    EXPECT_EQ(Listing(list), "tblrdpostdec");

    list = o18RemoveTrailingTBLRDPOSTDECs(Build({i18_TBLRDPOSTINC(), i18_TBLRDPOSTDEC()}), &count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Listing(list), "tblrdpostinc");

    // Reset so that the 0 expected below proves the count is written for a null list too.
    count = -1;
    EXPECT_EQ(o18RemoveTrailingPOSTINCs(nullptr, &count), nullptr);
    EXPECT_EQ(count, 0);
}

}  // namespace
