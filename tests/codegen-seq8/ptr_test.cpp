// Address loading into file-select registers and pointers.
#include "codegen/gen18ptr.h"

#include "codegen/inst.h"
#include "options/options.h"
#include "tests/common/codegen_listing.h"

namespace {

class PtrTest : public SequenceTest {
protected:
    void TearDown() override {
        lfsr_valid = 0;
        stack_multi_bank_flag = 0;
    }
    test_symbol s_{"s"};
    test_symbol p_{"p"};
    test_symbol section_{".sec"};
};

TEST_F(PtrTest, LoadFsrWithAndWithoutLfsr) {
    lfsr_valid = 1;
    EXPECT_EQ(Listing(o18LoadFSR(0, &s_.sym, 3, AT)), "lfsr 0, s + 3; word2 s + 3");
    EXPECT_EQ(Listing(o18LoadScnEndFSR(&section_.sym, 0, 1, AT)), "lfsr 1, .sec; word2 .sec");
    lfsr_valid = 0;
    EXPECT_EQ(Listing(o18LoadFSR(0, &s_.sym, 3, AT)),
              "movlw s + 3; movwf FSR0L, 0; movlw high( s + 3 ); movwf FSR0L + 1, 0");
    EXPECT_EQ(Listing(o18LoadFSR(2, &s_.sym, 0, AT)), "movlw s; movwf FSR2L, 0; movlw high( s ); movwf FSR2L + 1, 0");
    EXPECT_EQ(Listing(o18LoadScnEndFSR(&section_.sym, 2, 1, AT)),
              "movlw .sec + 2; movwf FSR1L, 0; movlw .sec + 2; movwf FSR1L + 1, 0");
}

TEST_F(PtrTest, SectionEndRelocations) {
    for (int lfsr : {0, 1}) {
        lfsr_valid = lfsr;
        ocode *list = o18LoadScnEndFSR(&section_.sym, 0, 0, AT);
        const int expect[2][4] = {{28, -1, 29, -1}, {31, 32}};
        int i = 0;
        for (const ocode *e = list; e; e = e->next, ++i) {
            const ins *inst = e->data.inst.ins;
            const operand &op = inst->operand[lfsr ? (i == 0 ? 1 : 0) : 0];
            if (expect[lfsr][i] < 0) continue;
            EXPECT_EQ(op.type, SYMBOL_OP);
            EXPECT_EQ(op.reloct, expect[lfsr][i]) << lfsr << " " << i;
        }
        EXPECT_EQ(i, lfsr ? 2 : 4);
        objFree(list);
    }
}

TEST_F(PtrTest, AddressIntoPointer) {
    EXPECT_EQ(Listing(o18LoadAddressF(3, &p_.sym, 0, 1, &s_.sym, 2, AT)),
              "movlw s + 2; movwf p, 1; movlw high( s + 2 ); movwf p + 1, 1; "
              "movlw upper( s + 2 ); movwf p + 2, 1");
    EXPECT_EQ(Listing(o18LoadAddressF(2, &p_.sym, 4, 1, &s_.sym, 0, AT)),
              "movlw s; movwf p + 4, 1; movlw high( s ); movwf p + 5, 1");
    // Another size is the two-byte form.
    EXPECT_EQ(Listing(o18LoadAddressF(4, &p_.sym, 0, 0, &s_.sym, 0, AT)),
              "movlw s; movwf p, 1; movlw high( s ); movwf p + 1, 1");
}

// The register pair, its low byte or its high byte as destination loads the
// file-select register; the destination offset plays no part.
TEST_F(PtrTest, AddressIntoAFileSelectRegister) {
    const struct {
        symbol *dst;
        std::string low;  // the low register of the FSR loaded
    } cases[] = {
        {FSR0sym, "FSR0L"}, {FSR0Lsym, "FSR0L"}, {FSR0Hsym, "FSR0L"},
        {FSR1sym, "FSR1L"}, {FSR1Lsym, "FSR1L"}, {FSR1Hsym, "FSR1L"},
        {FSR2sym, "FSR2L"}, {FSR2Lsym, "FSR2L"}, {FSR2Hsym, "FSR2L"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Listing(o18LoadAddressF(2, c.dst, 5, 1, &s_.sym, 1, AT)),
                  "movlw s + 1; movwf " + c.low + ", 0; movlw high( s + 1 ); movwf " + c.low +
                      " + 1, 0")
            << c.dst->name;
    lfsr_valid = 1;
    EXPECT_EQ(Listing(o18LoadAddressF(2, FSR2Hsym, 0, 0, &s_.sym, 0, AT)), "lfsr 2, s; word2 s");
}

// A variable is a pointer whatever its name: one called FSR1L or FSR2H is
// stored into, and its size counts.
TEST_F(PtrTest, VariableNamedLikeARegisterIsAPointer) {
    test_symbol fsr1l("FSR1L");
    test_symbol fsr2h("FSR2H", NEAR_RANGE);
    test_symbol fsr0("FSR0");
    EXPECT_EQ(Listing(o18LoadAddressF(2, &fsr1l.sym, 5, 1, &s_.sym, 1, AT)),
              "movlw s + 1; movwf FSR1L + 5, 1; movlw high( s + 1 ); movwf FSR1L + 6, 1");
    EXPECT_EQ(Listing(o18LoadAddressF(2, &fsr2h.sym, 0, 0, &s_.sym, 0, AT)),
              "movlw s; movwf FSR2H, 0; movlw high( s ); movwf FSR2H + 1, 0");
    EXPECT_EQ(Listing(o18LoadAddressF(3, &fsr0.sym, 0, 0, &s_.sym, 0, AT)),
              "movlw s; movwf FSR0, 1; movlw high( s ); movwf FSR0 + 1, 1; movlw upper( s ); "
              "movwf FSR0 + 2, 1");
}

TEST_F(PtrTest, FrameAddress) {
    EXPECT_EQ(Listing(o18LoadStackSymAddress(10, &p_.sym, 0, 0, AT)),
              "movf FSR2L, 0, 0; addlw 10; movwf p, 1; movff FSR2L + 1; word2 p + 1");
    EXPECT_EQ(Listing(o18LoadStackSymAddress(10, &p_.sym, 2, 1, AT)),
              "movlb high( p + 2 ); movf FSR2L, 0, 0; addlw 10; movwf p + 2, 1; movff FSR2L + 1; word2 p + 3");
    EXPECT_EQ(Listing(o18LoadStackSymAddress(0, &p_.sym, 0, 1, AT)),
              "movff FSR2L; word2 p; movff FSR2L + 1; word2 p + 1");
    // A negative offset borrows from the high byte even on a one-bank stack.
    EXPECT_EQ(Listing(o18LoadStackSymAddress(-3, &p_.sym, 0, 0, AT)),
              "movf FSR2L, 0, 0; addlw -3; movwf p, 1; movlw 255; addwfc FSR2L + 1, 0, 0; movwf p + 1, 1");
    stack_multi_bank_flag = 1;
    EXPECT_EQ(Listing(o18LoadStackSymAddress(10, &p_.sym, 0, 0, AT)),
              "movf FSR2L, 0, 0; addlw 10; movwf p, 1; movlw 0; addwfc FSR2L + 1, 0, 0; movwf p + 1, 1");
    EXPECT_EQ(Listing(o18LoadStackSymAddress(0x104, &p_.sym, 0, 0, AT)),
              "movf FSR2L, 0, 0; addlw 260; movwf p, 1; movlw 1; addwfc FSR2L + 1, 0, 0; movwf p + 1, 1");
}

TEST_F(PtrTest, Faults) {
    test_symbol plain("sec");
    EXPECT_DEATH(o18LoadFSR(3, &s_.sym, 0, AT), "Internal compiler error");
    EXPECT_DEATH(o18LoadScnEndFSR(&plain.sym, 0, 0, AT), "Internal compiler error");
    EXPECT_DEATH(o18LoadScnEndFSR(&section_.sym, 0, 3, AT), "Internal compiler error");
    EXPECT_DEATH(o18LoadAddressF(3, FSR0sym, 0, 0, &s_.sym, 0, AT), "Internal compiler error");
    EXPECT_DEATH(o18LoadAddressF(3, FSR2Hsym, 0, 0, &s_.sym, 0, AT), "Internal compiler error");
}

}  // namespace
