// The read-modify-write of a bit-field through FSR0 or TBLPTR, run on the
// core for every operation over fields of several offsets, widths and
// signednesses; and the one-bit bit-field rules, whose programs wait for the
// bit-field access rules, listed on prepared entries.
#include <string>

#include "codegen/i18inst.h"
#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "select/reduce.h"
#include "select/shapes-compound.h"
#include "tests/common/codegen_listing.h"
#include "tests/common/sequence_bench.h"

namespace {

using bench::ListRun;
using bench::Mode;

class CompoundRules : public SequenceTest {
protected:
    void SetUp() override {
        node_.line = 7;
        node_.file = "t.c";
        node_.right = &constant_;
        constant_.opcode = I_CNST8;
        s_attrib_stack_tos = &s_attrib_stack[1];
        for (int i = 0; i < 4; ++i) s_attrib_stack[i] = attrib_entry{};
    }
    void TearDown() override { s_attrib_stack_tos = s_attrib_stack; }

    static attrib_entry &self() { return ATTR_SELF; }
    static attrib_entry &leaf(int n) { return ATTR_LEAF(n); }

    // The code list the rule's action builds.
    ocode *action(int rule, int cop, int constant) {
        node_.data.expr.cop = cop;
        constant_.data.expr.cnst.value.value.int8 = static_cast<int8_t>(constant);
        _action_2(rule, &node_);
        ocode *list = self().ilist;
        self().ilist = nullptr;
        return list;
    }
    std::string run(int rule, int cop, int constant) { return Listing(action(rule, cop, constant)); }

    pcodell_t node_{}, constant_{};
};

struct Field {
    int offset, width, is_signed;
};

// The field's value read from the byte, widened to 8 bits as C reads it.
int s_read(int byte, const Field &f) {
    int mask = (1 << f.width) - 1;
    int value = (byte >> f.offset) & mask;
    if (f.is_signed && (value >> (f.width - 1)) != 0) value |= ~mask & 0xFF;
    return value;
}

// The byte operation on the widened field value x and the operand y.
int s_apply(int operation, int cop, int x, int y) {
    switch (operation) {
    case BITFIELD_UPDATE_COP:
        switch (cop) {
        case B_ADD: return (x + y) & 0xFF;
        case B_AND: return x & y;
        case B_OR: return x | y;
        default: return x ^ y;
        }
    case BITFIELD_UPDATE_SUB: return (x - y) & 0xFF;
    case BITFIELD_UPDATE_MUL: return (x * y) & 0xFF;
    case BITFIELD_UPDATE_SHL: return y >= 8 ? 0 : (x << y) & 0xFF;
    default: return y >= 8 ? 0 : x >> y;
    }
}

// Runs the loaded update on the byte holding the field (FSR0's or TBLPTR's)
// with the operand y in v+1, and checks the byte, W and the pointers.
void s_check_update(SequenceBench &r, const Field &f, int operation, int cop, int in_program_memory, int byte,
                    int y) {
    const char *target = in_program_memory ? TBLPTR_TARGET : FSR0_TARGET;
    r.core().set_fsr(0, static_cast<uint16_t>(r.address(FSR0_TARGET)));
    r.core().set_fsr(1, ListRun::STACK_POINTER);
    r.core().set_tblptr(r.address(TBLPTR_TARGET));
    r.core().set_status(0);  // a clear carry must not borrow
    r.set(target, byte);
    r.set("v", y, 1, 1);
    ASSERT_EQ(r.run(), "");
    int mask = ((1 << f.width) - 1) << f.offset;
    int result = s_apply(operation, cop, s_read(byte, f), y);
    int expect = (byte & ~mask) | ((result << f.offset) & mask);
    std::string where = std::string(target) + " field " + std::to_string(f.offset) + ":" + std::to_string(f.width) +
                        (f.is_signed ? " signed" : "") + " operation " + std::to_string(operation) + "/" +
                        std::to_string(cop) + " byte " + std::to_string(byte) + " y " + std::to_string(y);
    EXPECT_EQ(static_cast<int>(r.get(target)), expect) << where;
    EXPECT_EQ(static_cast<int>(r.core().w()), s_read(expect, f)) << where;
    EXPECT_EQ(r.core().fsr(0), r.address(FSR0_TARGET)) << where;
    EXPECT_EQ(r.core().tblptr(), r.address(TBLPTR_TARGET)) << where;
}

TEST_F(CompoundRules, BitFieldThroughAPointerIsUpdatedInItsByte) {
    const Field fields[] = {{0, 3, 0}, {2, 3, 1}, {4, 4, 1}, {7, 1, 1}, {0, 8, 0}, {3, 5, 0}, {1, 1, 0}, {0, 8, 1}};
    const struct {
        int operation, cop;
    } operations[] = {
        {BITFIELD_UPDATE_COP, B_ADD}, {BITFIELD_UPDATE_COP, B_AND}, {BITFIELD_UPDATE_COP, B_OR},
        {BITFIELD_UPDATE_COP, B_XOR}, {BITFIELD_UPDATE_SUB, 0},     {BITFIELD_UPDATE_MUL, 0},
        {BITFIELD_UPDATE_SHL, 0},     {BITFIELD_UPDATE_SHR, 0},
    };
    SequenceBench r(Mode::Extended);
    for (int in_program_memory : {0, 1})
        for (const Field &f : fields)
            for (const auto &o : operations) {
                attrib_entry field{}, operand{};
                field.bit_offset = f.offset;
                field.bit_width = f.width;
                field.bit_flags = f.is_signed;
                operand.loc_sym = v;
                operand.loc_offset = 1;
                ASSERT_EQ(r.load(bitfield_update_through_pointer(o.operation, o.cop, in_program_memory, field,
                                                                 operand, 1, AT)),
                          "");
                for (int byte : {0x00, 0xFF, 0xA5, 0x5A, 0x3C})
                    for (int y : {0, 1, 3, 0x81, 0xFF, 9})
                        s_check_update(r, f, o.operation, o.cop, in_program_memory, byte, y);
            }
}

TEST_F(CompoundRules, BitFieldShiftRulesShiftTheFieldInTheirMemory) {
    // Each shift-assignment rule on a signed field above another field, by
    // counts 0, within the width, beyond it, and 8 or more (giving 0). The
    // access-RAM count forms, which no extended-mode program reaches, copy
    // the count with MOVFF like the banked ones.
    const struct {
        int rule, operation, in_program_memory;
    } rules[] = {
        {2948, BITFIELD_UPDATE_SHL, 0}, {2949, BITFIELD_UPDATE_SHL, 0}, {2950, BITFIELD_UPDATE_SHL, 1},
        {2951, BITFIELD_UPDATE_SHL, 1}, {2965, BITFIELD_UPDATE_SHR, 0}, {2966, BITFIELD_UPDATE_SHR, 0},
        {2967, BITFIELD_UPDATE_SHR, 1}, {2968, BITFIELD_UPDATE_SHR, 1},
    };
    const Field f{3, 4, 1};
    SequenceBench r(Mode::Extended);
    for (const auto &rule : rules) {
        leaf(1) = attrib_entry{};
        leaf(1).bit_offset = f.offset;
        leaf(1).bit_width = f.width;
        leaf(1).bit_flags = f.is_signed;
        leaf(2) = attrib_entry{};
        leaf(2).loc_sym = v;
        leaf(2).loc_offset = 1;
        EXPECT_EQ(run(rule.rule, 0, 0).find("movlb"), std::string::npos) << rule.rule;
        ASSERT_EQ(r.load(action(rule.rule, 0, 0)), "") << rule.rule;
        for (int byte : {0xC5, 0x3A, 0x40})
            for (int y : {0, 1, 2, 5, 8, 200}) s_check_update(r, f, rule.operation, 0, rule.in_program_memory, byte, y);
    }
}

TEST_F(CompoundRules, SignedFieldSequenceOfTheWorkedExample) {
    // Add into a signed 3-bit field at bit 2 through FSR0, operand in
    // access RAM: the sign is widened before the operation and after it.
    attrib_entry field{}, operand{};
    field.bit_offset = 2;
    field.bit_width = 3;
    field.bit_flags = 1;
    operand.loc_sym = n;
    EXPECT_EQ(Listing(bitfield_update_through_pointer(BITFIELD_UPDATE_COP, B_ADD, 0, field, operand, 0, AT)),
              "movf INDF0, 0, 0; andlw 28; rrncf WREG, 1, 0; rrncf WREG, 1, 0; OC_BTFBC WREG+0, 2, 0 --> 2; "
              "iorlw -8; addwf n, 0, 0; movwf PRODL, 0; movf PRODL, 0, 0; andlw 7; movwf PRODL, 0; "
              "movwf PRODL + 1, 0; rlncf PRODL, 1, 0; rlncf PRODL, 1, 0; movlw 227; andwf INDF0, 0, 0; "
              "iorwf PRODL, 0, 0; movwf INDF0, 0; movf PRODL + 1, 0, 0; OC_BTFBC WREG+0, 2, 0 --> 2; iorlw -8");
}

TEST_F(CompoundRules, OneBitFieldTakesBitZeroOfTheConstant) {
    // Banked RAM (rules 2513, 2517) and frame (2512, 2518) fields at bit 5.
    const struct {
        int rule, cop, constant;
        const char *expect;
    } cases[] = {
        {2513, B_OR, 1, "movlb high( f ); bsf f, 5, 1"},
        {2513, B_OR, 2, "movlb high( f )"},
        {2513, B_AND, 0, "movlb high( f ); bcf f, 5, 1"},
        {2513, B_ADD, 3, "movlb high( f ); btg f, 5, 1"},
        {2512, B_XOR, 1, "btg 4, 5, 0"},
        {2512, B_AND, 0xFF, ""},
        {2517, 0, 1, "movlb high( f ); btg f, 5, 1"},
        {2517, 0, 0x83, "movlb high( f ); btg f, 5, 1"},
        {2518, 0, 3, "btg 4, 5, 0"},
        // An even constant leaves a one-bit field as it is.
        {2517, 0, 2, ""},
        {2517, 0, 0, ""},
        {2518, 0, 0xFE, ""},
    };
    for (const auto &c : cases) {
        attrib_entry &field = leaf(1);
        field = attrib_entry{};
        bool frame = c.rule == 2512 || c.rule == 2518;
        field.loc_sym = frame ? nullptr : &far_.sym;
        field.loc_offset = frame ? 4 : 0;
        field.bit_offset = 5;
        field.bit_width = 1;
        EXPECT_EQ(run(c.rule, c.cop, c.constant), c.expect) << c.rule << " " << c.constant;
        EXPECT_EQ(self().bit_offset, 5) << c.rule;
        EXPECT_EQ(self().bit_width, 1) << c.rule;
    }
}

}  // namespace
