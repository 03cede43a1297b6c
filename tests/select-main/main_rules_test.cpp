// The actions of the statement, sequencing, constant and operand-kind rules
// (1 to 177) run on prepared attribute entries: where each joins its leaves'
// lists, the bank selections and access bits, the byte stores that a run on
// the core cannot tell apart (CLRF, SETF or a load through W), and what the
// node's entry receives.
#include <string>

#include "codegen/i18inst.h"
#include "select/gen18-main.h"
#include "select/reduce.h"
#include "tests/common/codegen_listing.h"

namespace {

class MainRules : public SequenceTest {
protected:
    void SetUp() override {
        node_.line = 7;
        node_.file = "t.c";
        s_attrib_stack_tos = &s_attrib_stack[1];
        for (int i = 0; i < 4; ++i) s_attrib_stack[i] = attrib_entry{};
    }
    void TearDown() override { s_attrib_stack_tos = s_attrib_stack; }

    static attrib_entry &self() { return ATTR_SELF; }
    static attrib_entry &leaf(int n) { return ATTR_LEAF(n); }

    // A marked instruction for leaf n's code, to show where it is joined.
    static ocode *leaf_code(int n) { return objInst(i18_MOVLW(0x10 + n), AT); }
    // Every leaf of the rule gets its marked code.
    static void give_leaves_code(int leaves) {
        for (int n = 1; n <= leaves; ++n) leaf(n).ilist = leaf_code(n);
    }

    // Runs the rule's action and lists the node's code.
    std::string run(int rule) {
        _action_2(rule, &node_);
        ocode *list = self().ilist;
        self().ilist = nullptr;
        for (int n = 1; n <= 3; ++n) leaf(n).ilist = nullptr;  // now part of the list
        return Listing(list);
    }

    void integer_constant(attrib_entry &e, int32_t value) {
        e.gcnst.type = INT_CONST;
        e.gcnst.value.ival = value;
    }
    void address_constant(attrib_entry &e, symbol *sym, int32_t addend) {
        e.gcnst.type = RELOC_CONST;
        e.gcnst.value.sym = sym;
        e.gcnst.addend = addend;
    }
    void float_constant(attrib_entry &e, float value) {
        e.gcnst.type = FLOAT_CONST;
        e.gcnst.value.fval = value;
    }

    pcodell_t node_{};
};

TEST_F(MainRules, ConstantsIntoAFrameSlot) {
    // Rule 173: SETF and CLRF for the bytes 0xFF and 0x00, otherwise the
    // byte through W; an address through its low and high bytes.
    const struct {
        int32_t value;
        const char *expect;
    } cases[] = {
        {0x00FF, "movlw 17; setf 4, 0; clrf 5, 0"},
        {0x1234, "movlw 17; movlw 52; movwf 4, 0; movlw 18; movwf 5, 0"},
        {-1, "movlw 17; setf 4, 0; setf 5, 0"},
        {0xFF00, "movlw 17; clrf 4, 0; setf 5, 0"},
    };
    for (auto &c : cases) {
        self().loc_offset = 4;
        integer_constant(leaf(1), c.value);
        give_leaves_code(1);
        EXPECT_EQ(run(173), c.expect) << c.value;
    }
    self().loc_offset = 0xFF;  // [k+1] wraps to [0]
    address_constant(leaf(1), s, 3);
    EXPECT_EQ(run(173), "movlw s + 3; movwf 255, 0; movlw high( s + 3 ); movwf 0, 0");
}

TEST_F(MainRules, ConstantsIntoMemory) {
    // The float 1.0 is the pattern 00 00 80 3F from byte 0.
    self().loc_sym = n;
    float_constant(leaf(1), 1.0f);
    EXPECT_EQ(run(176), "clrf n, 0; clrf n + 1, 0; movlw 128; movwf n + 2, 0; movlw 63; movwf n + 3, 0");
    // An address into 24 banked bits: the bank once, then low, high and
    // upper bytes, each through W.
    self().loc_sym = d;
    self().loc_offset = 2;
    address_constant(leaf(1), s, 1);
    EXPECT_EQ(run(175),
              "movlb high( d + 2 ); movlw s + 1; movwf d + 2, 1; movlw high( s + 1 ); "
              "movwf d + 3, 1; movlw upper( s + 1 ); movwf d + 4, 1");
    // Integers: only the bytes the width names.
    const struct {
        int rule;
        symbol *dest;
        int32_t value;
        const char *expect;
    } cases[] = {
        {169, n, 0x1200, "movlw 17; clrf n, 0"},
        {170, d, 0x12FF, "movlw 17; movlb high( d ); setf d, 1"},
        {171, n, 0x5A00FF, "movlw 17; setf n, 0; clrf n + 1, 0"},
        {172, d, 0x0180, "movlw 17; movlb high( d ); movlw 128; movwf d, 1; movlw 1; movwf d + 1, 1"},
        {174, n, 0x00FF00, "movlw 17; clrf n, 0; setf n + 1, 0; clrf n + 2, 0"},
        {177, d, 0x7F0000FF,
         "movlw 17; movlb high( d ); setf d, 1; clrf d + 1, 1; clrf d + 2, 1; movlw 127; movwf d + 3, 1"},
    };
    for (auto &c : cases) {
        self().loc_sym = c.dest;
        self().loc_offset = 0;
        integer_constant(leaf(1), c.value);
        give_leaves_code(1);
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule;
    }
}

TEST_F(MainRules, FloatConstantNodesIntoMemory) {
    node_.opcode = I_CNSTF;
    node_.data.expr.cnst.value.kind = CONST_FLOAT;
    node_.data.expr.cnst.value.value.float32 = -2.5f;  // C0 20 00 00
    self().loc_sym = n;
    EXPECT_EQ(run(108), "clrf n, 0; clrf n + 1, 0; movlw 32; movwf n + 2, 0; movlw 192; movwf n + 3, 0");
    self().loc_sym = d;
    EXPECT_EQ(run(109),
              "movlb high( d ); clrf d, 1; clrf d + 1, 1; movlw 32; movwf d + 2, 1; movlw 192; "
              "movwf d + 3, 1");
}

TEST_F(MainRules, IntegerConstantValues) {
    // A signed type sign-extends the constant's bits, an unsigned one (or
    // none) zero-extends them; 32 bits are taken as stored.
    type_node signed_char{};
    signed_char.type = BASIC_TYPE;
    signed_char.data.basic.base = BT_CHAR;
    signed_char.modifiers = TM_SIGNED;
    type_node unsigned_int{};
    unsigned_int.type = BASIC_TYPE;
    unsigned_int.data.basic.base = BT_INT;
    const struct {
        int rule;
        int kind;
        int32_t bits;
        type_node *type;
        int32_t value;
    } cases[] = {
        {102, CONST_CHAR, 0xFF, &signed_char, -1},
        {102, CONST_UCHAR, 0xFF, &unsigned_int, 255},
        {103, CONST_INT, 0x8000, &signed_char, -32768},
        {103, CONST_UINT, 0x8000, &unsigned_int, 0x8000},
        {103, CONST_UINT, 0x8000, nullptr, 0x8000},
        {104, CONST_SHORT_LONG, 0x800000, &signed_char, -0x800000},
        {104, CONST_USHORT_LONG, 0x800000, &unsigned_int, 0x800000},
        {105, CONST_LONG, -5, &unsigned_int, -5},
    };
    for (auto &c : cases) {
        node_.type = c.type;
        node_.data.expr.cnst.value.kind = c.kind;
        node_.data.expr.cnst.value.value.int32 = c.bits;
        EXPECT_EQ(run(c.rule), "") << "rule " << c.rule;
        EXPECT_EQ(self().icnst_value, c.value) << "rule " << c.rule << " bits " << c.bits;
    }
    // An integer constant becomes a general constant of type 0.
    leaf(1).icnst_value = -7;
    self().gcnst.type = FLOAT_CONST;
    run(107);
    EXPECT_EQ(self().gcnst.type, INT_CONST);
    EXPECT_EQ(self().gcnst.value.ival, -7);
    // A float constant node.
    node_.data.expr.cnst.value.value.float32 = 0.5f;
    run(106);
    EXPECT_EQ(self().gcnst.type, FLOAT_CONST);
    EXPECT_EQ(self().gcnst.value.fval, 0.5f);
}

TEST_F(MainRules, LoadsAndMovesAfterTheLeafsList) {
    const struct {
        int rule;
        const char *expect;
    } cases[] = {
        {121, "movlw 17; movf n + 1, 0, 0"},
        {123, "movlw 17; movlb high( d + 1 ); movf d + 1, 0, 1"},
        {124, "movlw 17; movf 1, 0, 0"},
        {125, "movlw 17; movf INDF0, 0, 0"},
        {126, "movlw 17; tblrd; movf TABLAT, 0, 0"},
        {136, "movlw 17; movff d + 1; word2 PRODL"},
        {138, "movlw 17; movff d + 1; word2 PRODL; movff d + 2; word2 PRODL + 1"},
        {139, "movlw 17; movsf 1; word2 PRODL; movsf 2; word2 PRODL + 1"},
        {140, "movlw 17; movwf PRODL, 0; clrf PRODL + 1, 0"},
    };
    for (auto &c : cases) {
        bool banked = c.rule == 123 || c.rule == 136 || c.rule == 138;
        leaf(1).loc_sym = banked ? d : n;
        leaf(1).loc_offset = 1;
        give_leaves_code(1);
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule;
    }
    EXPECT_EQ(self().loc_sym, PRODLsym);
    EXPECT_EQ(self().loc_offset, 0);
}

TEST_F(MainRules, StoresIntoTheChosenDestination) {
    const struct {
        int rule;
        symbol *dest;
        const char *expect;
    } cases[] = {
        // The carry becomes bit 8.
        {146, nullptr, "movlw 17; movwf n + 2, 0; clrf n + 3, 0; rlcf n + 3, 1, 0"},
        {147, nullptr, "movlw 17; movlb high( d + 2 ); movwf d + 2, 1; clrf d + 3, 1; rlcf d + 3, 1, 1"},
        {148, nullptr, "movlw 17; movwf 2, 0; clrf 3, 0; rlcf 3, 1, 0"},
        {150, nullptr, "movlw 17; movlb high( d + 2 ); movwf d + 2, 1; clrf d + 3, 1"},
        {153, nullptr, "movlw 17; movff v + 5; word2 d + 2; movff v + 6; word2 d + 3"},
        {159, nullptr, "movlw 17; movlb high( v + 5 ); movf v + 5, 0, 1; movwf 2, 0; movf v + 6, 0, 1; movwf 3, 0"},
        {161, nullptr,
         "movlw 17; movff v + 5; word2 d + 2; movff v + 6; word2 d + 3; movff v + 7; word2 d + 4; movff v + 8; word2 d + 5"},
        {164, nullptr, "movlw 17; movsf 5; word2 d + 2; movsf 6; word2 d + 3"},
        {165, nullptr, "movlw 17; movss 5; word2 2; movss 6; word2 3"},
        {166, nullptr, "movlw 17; movsf 5; word2 d + 2; movsf 6; word2 d + 3; movsf 7; word2 d + 4"},
    };
    for (auto &c : cases) {
        bool access = c.rule == 146;
        self().loc_sym = access ? n : d;
        self().loc_offset = 2;
        leaf(1).loc_sym = v;
        leaf(1).loc_offset = 5;
        give_leaves_code(1);
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule;
    }
}

TEST_F(MainRules, AggregateCopiesTakeTheConsumersSize) {
    // One move per byte while i < the size the consumer gave; size 0 moves
    // nothing.
    const struct {
        int rule;
        int size;
        const char *expect;
    } cases[] = {
        {162, 0, "movlw 17"},
        {162, 3, "movlw 17; movff v + 4; word2 d; movff v + 5; word2 d + 1; movff v + 6; word2 d + 2"},
        {168, 0, "movlw 17"},
        {168, 2, "movlw 17; movsf 4; word2 d; movsf 5; word2 d + 1"},
    };
    for (auto &c : cases) {
        self().loc_sym = d;
        self().loc_offset = 0;
        self().size = c.size;
        leaf(1).loc_sym = v;
        leaf(1).loc_offset = 4;
        give_leaves_code(1);
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule << " size " << c.size;
    }
}

TEST_F(MainRules, VoidConditionalExpressions) {
    // The condition, a branch on the opposite flag to the else label, the
    // alternatives with their labels.
    test_symbol else_label{"else_l"};
    test_symbol end_label{"end_l"};
    node_.data.expr.cond.false_label = &else_label.sym;
    node_.data.expr.cond.end_label = &end_label.sym;
    const struct {
        int rule;
        const char *branch;
    } cases[] = {{7, "OC_BNC"}, {8, "OC_BC"}, {9, "OC_BNZ"}, {10, "OC_BZ"}};
    for (auto &c : cases) {
        give_leaves_code(3);
        EXPECT_EQ(run(c.rule), "movlw 17; " + std::string(c.branch) + " else_l; movlw 18; movlw 19")
            << "rule " << c.rule;
    }
    give_leaves_code(3);
    EXPECT_EQ(run(11), "movlw 17; OC_BRANCH end_l; movlw 18; movlw 19");
}

TEST_F(MainRules, SequencingKeepsSourceOrderAndTheValuesPlace) {
    give_leaves_code(2);
    EXPECT_EQ(run(62), "movlw 17; movlw 18");
    leaf(1).ilist = leaf_code(1);  // the second statement made no code
    EXPECT_EQ(run(62), "movlw 17");
    // A banked object: its place; an aggregate: its size too; a frame
    // object: only its offset; a constant: its value.
    give_leaves_code(2);
    leaf(2).loc_sym = v;
    leaf(2).loc_offset = 3;
    leaf(2).size = 9;
    EXPECT_EQ(run(27), "movlw 17; movlw 18");
    EXPECT_EQ(self().loc_sym, v);
    EXPECT_EQ(self().loc_offset, 3);
    EXPECT_EQ(self().size, 9);
    self() = attrib_entry{};
    leaf(2).loc_offset = 6;
    run(38);
    EXPECT_EQ(self().loc_sym, nullptr);
    EXPECT_EQ(self().loc_offset, 6);
    leaf(2).icnst_value = 77;
    run(55);
    EXPECT_EQ(self().icnst_value, 77);
    address_constant(leaf(2), s, 4);
    run(56);
    EXPECT_EQ(self().gcnst.type, RELOC_CONST);
    EXPECT_EQ(self().gcnst.value.sym, s);
    EXPECT_EQ(self().gcnst.addend, 4);
}

TEST_F(MainRules, ValuesAsStatementsKeepTheirCode) {
    for (int rule = 63; rule <= 101; ++rule) {
        give_leaves_code(1);
        EXPECT_EQ(run(rule), "movlw 17") << "rule " << rule;
    }
}

TEST_F(MainRules, EmptyStatementAndSixteenBitByteInW) {
    EXPECT_EQ(run(5), "");
    node_.data.expr.cnst.value.kind = CONST_UINT;
    node_.data.expr.cnst.value.value.int32 = 0x00C3;
    EXPECT_EQ(run(110), "movlw 195");
}

// The handler names no assertion text, only that the compiler stopped.
TEST(MainRulesDeath, RefusedOperands) {
    // A float into a frame slot, a 16-bit constant with a high byte into W,
    // and a pragma statement.
    EXPECT_DEATH(
        {
            pcodell_t node{};
            s_attrib_stack_tos = &s_attrib_stack[1];
            ATTR_LEAF(1).gcnst.type = FLOAT_CONST;
            _action_2(173, &node);
        },
        "Internal compiler error");
    EXPECT_DEATH(
        {
            pcodell_t node{};
            node.data.expr.cnst.value.value.int32 = 0x0100;
            s_attrib_stack_tos = &s_attrib_stack[1];
            _action_2(110, &node);
        },
        "Internal compiler error");
    EXPECT_DEATH(
        {
            pcodell_t node{};
            s_attrib_stack_tos = &s_attrib_stack[1];
            _action_2(4, &node);
        },
        "Internal compiler error");
}

}  // namespace
