// The core actions of korvash-traditional on prepared attribute entries and
// on whole subtrees: frame bytes reached through INDF2, PLUSW2 and the
// POSTINC2/POSTDEC2 walk that leaves FSR2 where it was, the copies into and
// out of the math library's areas, constants as unsigned values, the carry
// into a 16-bit destination, aggregate initialisers, the destination presets
// of the chain rules into temporaries and of the 32-bit library rules, and
// stack addresses folded at compile time or computed from FSR2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../select/treebuild.h"
#include "codegen/gen18.h"
#include "codegen/gen18tmp.h"
#include "codegen/i18inst.h"
#include "frontend/initdata.h"
#include "select/shapes-trad-core.h"
#include "tests/select/action_fixture.h"

namespace {

class CoreActions : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        stack_multi_bank_flag = 0;
    }
    void TearDown() override { stack_multi_bank_flag = 0; }

    static void place(attrib_entry &e, symbol *sym, int32_t offset) {
        e.loc_sym = sym;
        e.loc_offset = offset;
    }
    static void frame(attrib_entry &e, int32_t k) { place(e, nullptr, k); }

    // Marks a leaf's code with MOVLW mark, to show where it is joined.
    static void mark(int i, int mark) { leaf(i).ilist = objInst(i18_MOVLW(mark), AT); }

    test_symbol banked_{"d"};
    test_symbol access_{"a", NEAR_RANGE};
    test_symbol source_{"s"};
    symbol *d = &banked_.sym, *a = &access_.sym, *s = &source_.sym;
};

// The frame idioms: a byte at offset 0 is INDF2, any other byte MOVLW k+i
// (its low eight bits) then PLUSW2, again before every byte.
TEST_F(CoreActions, FrameBytesIntoWAndIntoTheConsumersDestination) {
    const struct {
        int rule;
        int32_t k;
        const char *expect;
    } cases[] = {
        {134, 0, "movlw 1; movf INDF2, 0, 0"},
        {135, 4, "movlw 1; movlw 4; movf PLUSW2, 0, 0"},
        {135, -3, "movlw 1; movlw 253; movf PLUSW2, 0, 0"},
        {197, 0, "movlw 1; movff INDF2; word2 d + 2"},
        {198, 4, "movlw 1; movlw 4; movff PLUSW2; word2 d + 2"},
        // Two bytes at the base: up and back down, FSR2 unchanged.
        {199, 0, "movlw 1; movff POSTINC2; word2 d + 2; movff POSTDEC2; word2 d + 3"},
        // Rule 200 tests every byte's offset: 0 is reached through INDF2.
        {200, 0, "movlw 1; movff INDF2; word2 d + 2; movlw 1; movff PLUSW2; word2 d + 3"},
        {200, -3, "movlw 1; movlw 253; movff PLUSW2; word2 d + 2; movlw 254; movff PLUSW2; word2 d + 3"},
        {201, -1,
         "movlw 1; movlw 255; movff PLUSW2; word2 d + 2; movff INDF2; word2 d + 3; movlw 1; movff PLUSW2; "
         "word2 d + 4"},
        {202, 6,
         "movlw 1; movlw 6; movff PLUSW2; word2 d + 2; movlw 7; movff PLUSW2; word2 d + 3; movlw 8; "
         "movff PLUSW2; word2 d + 4; movlw 9; movff PLUSW2; word2 d + 5"},
    };
    for (const auto &c : cases) {
        SetUp();
        mark(1, 1);
        frame(leaf(1), c.k);
        place(self(), d, 2);
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule << " at " << c.k;
        EXPECT_EQ(self().loc_sym, d) << "rule " << c.rule;
    }
}

// An aggregate copies as many bytes as its consumer preset in the result
// entry, none for a size of 0, whatever the leaf's own size says.
TEST_F(CoreActions, FrameAggregateCopiesTheDestinationsSize) {
    for (int size : {0, 3}) {
        SetUp();
        frame(leaf(1), 2);
        leaf(1).size = 9;
        place(self(), d, 0);
        self().size = size;
        EXPECT_EQ(run(203), size ? "movlw 2; movff PLUSW2; word2 d; movlw 3; movff PLUSW2; word2 d + 1; movlw 4; "
                                   "movff PLUSW2; word2 d + 2"
                                 : "")
            << "size " << size;
    }
}

TEST_F(CoreActions, OperandsIntoTheArgumentAreas) {
    const struct {
        int rule;
        const char *expect;
        symbol *const *area;  // the result location, or null when not written
    } cases[] = {
        {147, "movff s + 1; word2 AARGB0", &AARGB0sym},
        {148, "movff s + 1; word2 BARGB0", &BARGB0sym},
        {151, "movff s + 1; word2 AARGB1; movff s + 2; word2 AARGB1 + 1", &AARGB1sym},
        // Nothing goes to BARGB0 by name: a 16-bit operand lies from BARGB1 up.
        {152, "movff s + 1; word2 BARGB1; movff s + 2; word2 BARGB1 + 1", &BARGB1sym},
        {154, "movff s + 1; word2 AARGB2; movff s + 2; word2 AARGB2 + 1; movff s + 3; word2 AARGB2 + 2",
         &AARGB2sym},
        {155, "movff s + 1; word2 BARGB2; movff s + 2; word2 BARGB2 + 1; movff s + 3; word2 BARGB2 + 2",
         &BARGB2sym},
        {156,
         "movff s + 1; word2 AARGB3; movff s + 2; word2 AARGB3 + 1; movff s + 3; word2 AARGB3 + 2; "
         "movff s + 4; word2 AARGB3 + 3",
         &AARGB3sym},
        {158,
         "movff s + 1; word2 BARGB3; movff s + 2; word2 BARGB3 + 1; movff s + 3; word2 BARGB3 + 2; "
         "movff s + 4; word2 BARGB3 + 3",
         &BARGB3sym},
        {159,
         "movff s + 1; word2 AARGB2; movff s + 2; word2 AARGB2 + 1; movff s + 3; word2 AARGB2 + 2; "
         "movff s + 4; word2 AARGB2 + 3",
         &AARGB2sym},
        {160,
         "movff s + 1; word2 BARGB2; movff s + 2; word2 BARGB2 + 1; movff s + 3; word2 BARGB2 + 2; "
         "movff s + 4; word2 BARGB2 + 3",
         &BARGB2sym},
    };
    for (const auto &c : cases) {
        SetUp();
        place(leaf(1), s, 1);
        place(self(), d, 7);
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule;
        EXPECT_EQ(self().loc_sym, *c.area) << "rule " << c.rule;
        EXPECT_EQ(self().loc_offset, 0) << "rule " << c.rule;
    }
}

// The frame and program-memory sources into the areas; the result entry is
// left as it was.
TEST_F(CoreActions, FrameAndProgramMemoryIntoTheArgumentAreas) {
    const struct {
        int rule;
        int32_t k;
        const char *expect;
    } cases[] = {
        {157, 0,
         "tblrdpostinc; movff TABLAT; word2 AARGB3; tblrdpostinc; movff TABLAT; word2 AARGB3 + 1; tblrdpostinc; "
         "movff TABLAT; word2 AARGB3 + 2; tblrd; movff TABLAT; word2 AARGB3 + 3"},
        {161, 5, "movlw 5; movff PLUSW2; word2 AARGB1; movlw 6; movff PLUSW2; word2 AARGB1 + 1"},
        // The pointer at k into FSR0, then the two bytes it addresses; FSR0
        // ends on the pointer's value.
        {162, 5,
         "movlw 5; movff PLUSW2; word2 FSR0L; movlw 6; movff PLUSW2; word2 FSR0L + 1; movff POSTINC0; "
         "word2 AARGB1; movff POSTDEC0; word2 AARGB1 + 1"},
        {163, 0,
         "movff POSTINC2; word2 FSR0L; movff POSTDEC2; word2 FSR0L + 1; movff POSTINC0; word2 AARGB1; "
         "movff POSTDEC0; word2 AARGB1 + 1"},
        {165, -4,
         "movlw 252; movff PLUSW2; word2 AARGB2; movlw 253; movff PLUSW2; word2 AARGB2 + 1; movlw 254; "
         "movff PLUSW2; word2 AARGB2 + 2; movlw 255; movff PLUSW2; word2 AARGB2 + 3"},
        // Four bytes at the base: three steps up, one down, two dummy reads
        // back down to the frame base.
        {166, 0,
         "movff POSTINC2; word2 AARGB2; movff POSTINC2; word2 AARGB2 + 1; movff POSTINC2; word2 AARGB2 + 2; "
         "movff POSTDEC2; word2 AARGB2 + 3; movf POSTDEC2, 1, 0; movf POSTDEC2, 1, 0"},
    };
    for (const auto &c : cases) {
        SetUp();
        frame(leaf(1), c.k);
        place(self(), d, 7);
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule;
        EXPECT_EQ(self().loc_sym, d) << "rule " << c.rule;
        EXPECT_EQ(self().loc_offset, 7) << "rule " << c.rule;
    }
}

// The stk0 walks step FSR2 up exactly as often as down.
TEST_F(CoreActions, FrameBaseWalksEndOnTheFrameBase) {
    for (int rule : {163, 166, 199}) {
        SetUp();
        place(self(), d, 0);
        _action_2(rule, &node_);
        int step = 0;
        for (ocode *e = self().ilist; e; e = e->next) {
            if (e->type != OC_INST) continue;
            const ins *inst = e->data.inst.ins;
            if (inst->operand[0].type != SYMBOL_OP) continue;
            symbol *sym = inst->operand[0].data.symbol.sym;
            step += sym == POSTINC2sym ? 1 : sym == POSTDEC2sym ? -1 : 0;
        }
        EXPECT_EQ(step, 0) << "rule " << rule;
        objFree(self().ilist);
        self().ilist = nullptr;
    }
}

TEST_F(CoreActions, ChainRulesOutOfTheAreasNameTheRegisterOfTheLowByte) {
    const struct {
        int rule;
        symbol *const *reg;
    } cases[] = {
        {167, &AARGB0sym}, {168, &REMB0sym},  {171, &AARGB1sym}, {172, &AARGB3sym},
        {173, &REMB1sym},  {175, &AARGB2sym}, {176, &AARGB5sym}, {177, &REMB2sym},
        {178, &AARGB3sym}, {179, &AARGB7sym}, {180, &REMB3sym},  {181, &AARGB2sym},
    };
    for (const auto &c : cases) {
        SetUp();
        mark(1, 9);
        place(self(), d, 5);
        EXPECT_EQ(run(c.rule), "movlw 9") << "rule " << c.rule;
        EXPECT_EQ(self().loc_sym, *c.reg) << "rule " << c.rule;
        EXPECT_EQ(self().loc_offset, 0) << "rule " << c.rule;
    }
}

// Integer constants of 8 and 16 bits are unsigned, whatever the type's sign;
// a 24-bit constant is its whole word.
TEST_F(CoreActions, ConstantsAreUnsigned) {
    node_.data.expr.cnst.value.value.int32 = 0x5A5A5AFF;  // bytes above the width hold anything
    EXPECT_EQ(run(112), "");
    EXPECT_EQ(self().icnst_value, 255);
    node_.data.expr.cnst.value.value.int32 = 0x5A5AFFFF;
    run(113);
    EXPECT_EQ(self().icnst_value, 65535);
    node_.data.expr.cnst.value.value.int32 = 0x00800001;
    run(114);
    EXPECT_EQ(self().icnst_value, 0x00800001);
}

TEST_F(CoreActions, Constant16IntoTheAArgumentByteByByte) {
    const struct {
        int16_t value;
        const char *expect;
    } cases[] = {
        {0x00FF, "setf AARGB1, 0; clrf AARGB1 + 1, 0"},
        {0x1200, "clrf AARGB1, 0; movlw 18; movwf AARGB1 + 1, 0"},
        {-1, "setf AARGB1, 0; setf AARGB1 + 1, 0"},
        {0x3456, "movlw 86; movwf AARGB1, 0; movlw 52; movwf AARGB1 + 1, 0"},
    };
    for (const auto &c : cases) {
        SetUp();
        node_.data.expr.cnst.value.value.int32 = 0x7F000000;
        node_.data.expr.cnst.value.value.int16 = c.value;
        EXPECT_EQ(run(164), c.expect) << c.value;
    }
}

// W is the low byte, the carry the high one: ADDWFC adds the carry that
// MOVWF, CLRF and MOVLW leave alone.
TEST_F(CoreActions, ByteWithCarryIntoSixteenBits) {
    mark(1, 1);
    place(self(), a, 4);
    EXPECT_EQ(run(184), "movlw 1; movwf a + 4, 0; clrf a + 5, 0; movlw 0; addwfc a + 5, 1, 0");
    SetUp();
    mark(1, 1);
    place(self(), d, 4);
    EXPECT_EQ(run(185), "movlw 1; movlb high( d + 4 ); movwf d + 4, 1; clrf d + 5, 1; movlw 0; addwfc d + 5, 1, 1");
    // A banked destination whose symbol is near: the bank select all the
    // same, and the access bit of its range.
    SetUp();
    place(self(), a, 4);
    EXPECT_EQ(run(185), "movlb high( a + 4 ); movwf a + 4, 0; clrf a + 5, 0; movlw 0; addwfc a + 5, 1, 0");
}

TEST_F(CoreActions, FixedPlaceValueIntoABankedDestination) {
    mark(1, 1);
    place(leaf(1), AARGB2sym, 0);
    place(self(), d, 0);
    EXPECT_EQ(run(190), "movlw 1; movff AARGB2; word2 d; movff AARGB2 + 1; word2 d + 1; movff AARGB2 + 2; word2 d + 2");
}

// Comma expressions: the statement's code, then the value's; a value at the
// frame base has offset 0, the others keep the value's place.
TEST_F(CoreActions, CommaExpressionsKeepTheValuesPlace) {
    const struct {
        int rule;
        int32_t expect_k;
        bool size;
    } cases[] = {
        {41, 0, false}, {42, 0, false}, {64, 0, false}, {43, 6, false}, {44, 6, false},
        {45, 6, false}, {46, 6, false}, {65, 6, false}, {47, 6, true},
    };
    for (const auto &c : cases) {
        SetUp();
        mark(1, 1);
        mark(2, 2);
        frame(leaf(2), 6);
        leaf(2).size = 11;
        self().loc_offset = 99;
        EXPECT_EQ(run(c.rule), "movlw 1; movlw 2") << "rule " << c.rule;
        EXPECT_EQ(self().loc_offset, c.expect_k) << "rule " << c.rule;
        if (c.size) {
            EXPECT_EQ(self().size, 11) << "rule " << c.rule;
        }
    }
    SetUp();
    mark(1, 1);
    mark(2, 2);
    place(leaf(2), a, 3);
    EXPECT_EQ(run(19), "movlw 1; movlw 2");
    EXPECT_EQ(self().loc_sym, a);
    EXPECT_EQ(self().loc_offset, 3);
}

// Chain rules that pass the leaf's entry on; from the frame base the offset
// is 0 whatever the leaf's producer left there.
TEST_F(CoreActions, ChainRulesPassTheEntryOn) {
    for (int rule : {74, 81, 82, 83, 84, 85, 86, 87, 88, 139, 140, 141, 142, 143, 144, 145, 146}) {
        SetUp();
        mark(1, 3);
        place(leaf(1), a, 8);
        leaf(1).size = 5;
        EXPECT_EQ(run(rule), "movlw 3") << "rule " << rule;
        EXPECT_EQ(self().loc_sym, a) << "rule " << rule;
        EXPECT_EQ(self().loc_offset, 8) << "rule " << rule;
        EXPECT_EQ(self().size, 5) << "rule " << rule;
    }
    for (int rule : {124, 125, 2077}) {
        SetUp();
        mark(1, 3);
        frame(leaf(1), 8);
        EXPECT_EQ(run(rule), "movlw 3") << "rule " << rule;
        EXPECT_EQ(self().loc_offset, 0) << "rule " << rule;
    }
}

// The chain rules into the temporaries give their leaf a fresh block of the
// temporary's width before it is reduced.
TEST_F(CoreActions, TemporariesAreFreshBlocksOfTheirWidth) {
    tmp_enter_main();
    const struct {
        int rule;
        uint32_t bytes;
    } cases[] = {{143, 1}, {144, 2}, {145, 3}, {146, 4}};
    int32_t next = static_cast<int32_t>(tmp_alloc(0));
    for (const auto &c : cases) {
        leaf(1) = attrib_entry{};
        _action_0(c.rule, &node_);
        EXPECT_EQ(leaf(1).loc_sym, tmp_get_sym()) << "rule " << c.rule;
        EXPECT_EQ(leaf(1).loc_offset, next) << "rule " << c.rule;
        next += static_cast<int32_t>(c.bytes);
    }
    EXPECT_EQ(static_cast<int32_t>(tmp_alloc(0)), next);
    tmp_clear();
}

// The 32-bit library rules by a constant compute their operand straight into
// an argument area: the presets write only the location, nothing else.
TEST_F(CoreActions, PresetsSendTheOperandIntoAnArgumentArea) {
    leaf(1).ilist = nullptr;
    leaf(1).size = 3;
    self().loc_sym = d;
    hook_aarg32_first(&node_);
    EXPECT_EQ(leaf(1).loc_sym, AARGB3sym);
    EXPECT_EQ(leaf(1).loc_offset, 0);
    EXPECT_EQ(leaf(1).size, 3);
    EXPECT_EQ(self().loc_sym, d);
    place(leaf(1), s, 2);
    hook_barg32_second(&node_);
    EXPECT_EQ(leaf(2).loc_sym, BARGB3sym);
    EXPECT_EQ(leaf(2).loc_offset, 0);
    EXPECT_EQ(leaf(1).loc_sym, s);
}

class Initialisers : public CoreActions {
protected:
    void SetUp() override {
        CoreActions::SetUp();
        items_.clear();
    }
    // A value item, or an address item: byte part of sym + offset.
    void value(uint8_t v) {
        items_.push_back(initial_data{});
        items_.back().kind = VALUE_INITIALIZER;
        items_.back().value = v;
    }
    void address(symbol *sym, int32_t offset, int part) {
        items_.push_back(initial_data{});
        items_.back().kind = ADDRESS_INITIALIZER;
        items_.back().sym = sym;
        items_.back().offset = offset;
        items_.back().byte_number = part;
    }
    std::string init(int rule) {
        for (size_t i = 0; i + 1 < items_.size(); ++i) items_[i].next = &items_[i + 1];
        node_.data.init = items_.empty() ? nullptr : &items_[0];
        return run(rule);
    }
    std::vector<initial_data> items_;
    test_symbol target_{"t"};
    symbol *t = &target_.sym;
};

TEST_F(Initialisers, AggregateAtAFixedAddressOneStorePerItem) {
    auto items = [this] {
        value(0);
        value(0xFF);
        value(0x12);
        address(t, 0, 0);
        address(t, 3, 1);
        address(t, -1, 2);
    };
    items();
    mark(1, 1);
    place(leaf(1), a, 2);
    EXPECT_EQ(init(7),
              "movlw 1; clrf a + 2, 0; setf a + 3, 0; movlw 18; movwf a + 4, 0; movlw t; movwf a + 5, 0; "
              "movlw high( t + 3 ); movwf a + 6, 0; movlw upper( t + -1 ); movwf a + 7, 0");
    // In a banked place the bank is selected once, before the stores.
    SetUp();
    items();
    mark(1, 1);
    place(leaf(1), d, 0);
    EXPECT_EQ(init(8),
              "movlw 1; movlb high( d ); clrf d, 1; setf d + 1, 1; movlw 18; movwf d + 2, 1; movlw t; "
              "movwf d + 3, 1; movlw high( t + 3 ); movwf d + 4, 1; movlw upper( t + -1 ); movwf d + 5, 1");
}

TEST_F(Initialisers, EmptyInitialiserStoresNothing) {
    place(leaf(1), a, 0);
    EXPECT_EQ(init(7), "");
    SetUp();
    place(leaf(1), d, 0);
    EXPECT_EQ(init(8), "movlb high( d )");
}

TEST_F(Initialisers, ItemOfAnotherKindIsAnInternalError) {
    value(1);
    value(2);
    items_[1].kind = 2;
    place(leaf(1), a, 0);
    EXPECT_DEATH(init(7), "Internal compiler error");
}

// An aggregate in the frame: one item through INDF2 or PLUSW2, more through
// FSR0 loaded with FSR2 + k.
TEST_F(Initialisers, AggregateInTheFrame) {
    value(0x34);
    frame(leaf(1), 0);
    EXPECT_EQ(init(6), "movlw 52; movwf INDF2, 0");
    SetUp();
    value(0xFF);
    frame(leaf(1), 3);
    EXPECT_EQ(init(6), "movlw 3; setf PLUSW2, 0");
    SetUp();
    value(0x34);
    frame(leaf(1), 3);
    EXPECT_EQ(init(6), "movlw 52; movwf INDF1, 0; movlw 3; movff INDF1; word2 PLUSW2");
    SetUp();
    value(0);
    value(0x34);
    frame(leaf(1), 3);
    EXPECT_EQ(init(6),
              "movf FSR2L, 0, 0; addlw 3; movwf FSR0L, 0; movff FSR2L + 1; word2 FSR0L + 1; clrf POSTINC0, 0; "
              "movlw 52; movwf POSTINC0, 0");
}

class StackAddresses : public CoreActions {
protected:
    test_symbol local_{"x"};
    symbol *x = &local_.sym;
};

// Addresses of frame objects are offsets, folded at compile time.
TEST_F(StackAddresses, FrameAddressesAreFoldedOffsets) {
    x->data.var.offset = 0;
    node_.data.expr.var.sym = x;
    self().loc_sym = d;
    EXPECT_EQ(run(2063), "");
    EXPECT_EQ(self().loc_sym, nullptr);
    EXPECT_EQ(self().loc_offset, 0);
    SetUp();
    x->data.var.offset = -3;
    node_.data.expr.var.sym = x;
    self().loc_sym = d;
    EXPECT_EQ(run(2064), "");
    EXPECT_EQ(self().loc_sym, nullptr);
    EXPECT_EQ(self().loc_offset, -3);
    // The constant's code first, then the address's.
    for (int rule : {2065, 2066}) {
        SetUp();
        node_.data.expr.cop = B_ADD;
        int address = rule == 2065 ? 1 : 2;
        frame(leaf(address), 2);
        leaf(3 - address).icnst_value = 3;
        mark(address, 1);
        mark(3 - address, 2);
        EXPECT_EQ(run(rule), "movlw 2; movlw 1") << "rule " << rule;
        EXPECT_EQ(self().loc_sym, nullptr);
        EXPECT_EQ(self().loc_offset, 5) << "rule " << rule;
    }
}

TEST_F(StackAddresses, OnlyAdditionFoldsAndOffsetZeroIsTheBase) {
    for (int rule : {2065, 2066}) {
        SetUp();
        node_.data.expr.cop = B_AND;
        EXPECT_DEATH(run(rule), "Internal compiler error") << "rule " << rule;
    }
    x->data.var.offset = 2;
    node_.data.expr.var.sym = x;
    EXPECT_DEATH(run(2063), "Internal compiler error");
}

TEST_F(StackAddresses, IndirectionThroughAFrameAddressIsTheFrameValue) {
    for (int rule : {2104, 2105, 2110, 2111, 2116, 2121, 2122, 2123, 2124, 2125, 2126, 2131}) {
        SetUp();
        mark(1, 1);
        frame(leaf(1), 4);
        node_.data.size = 7;
        EXPECT_EQ(run(rule), "movlw 1") << "rule " << rule;
        EXPECT_EQ(self().loc_sym, nullptr) << "rule " << rule;
        EXPECT_EQ(self().loc_offset, 4) << "rule " << rule;
        if (rule == 2131) {
            EXPECT_EQ(self().size, 7);
        }
    }
}

// A frame address as a 16-bit value: FSR2 itself at offset 0, else FSR2L + k
// with the carry into the high byte only when k has a high byte or the stack
// may span banks.
TEST_F(StackAddresses, AddressValuesAreComputedFromFSR2) {
    const struct {
        int rule;
        int32_t k;
        bool large_stack;
        const char *expect;
    } cases[] = {
        {2080, 0, false, "movlw 1; movff FSR2L; word2 a + 2; movff FSR2L + 1; word2 a + 3"},
        {2081, 5, false, "movlw 1; movf FSR2L, 0, 0; addlw 5; movwf a + 2, 0; movff FSR2L + 1; word2 a + 3"},
        {2081, 5, true,
         "movlw 1; movf FSR2L, 0, 0; addlw 5; movwf a + 2, 0; movlw 0; addwfc FSR2L + 1, 0, 0; movwf a + 3, 0"},
        {2081, 0x0102, false,
         "movlw 1; movf FSR2L, 0, 0; addlw 258; movwf a + 2, 0; movlw 1; addwfc FSR2L + 1, 0, 0; movwf a + 3, 0"},
        // A parameter below the frame borrows from the high byte.
        {2081, -3, false,
         "movlw 1; movf FSR2L, 0, 0; addlw -3; movwf a + 2, 0; movlw 255; addwfc FSR2L + 1, 0, 0; movwf a + 3, 0"},
        {2082, 5, false,
         "movlw 1; movlb high( d + 2 ); movf FSR2L, 0, 0; addlw 5; movwf d + 2, 1; movff FSR2L + 1; word2 d + 3"},
    };
    for (const auto &c : cases) {
        SetUp();
        stack_multi_bank_flag = c.large_stack;
        mark(1, 1);
        frame(leaf(1), c.k);
        place(self(), c.rule == 2082 ? d : a, 2);
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule << " at " << c.k;
    }
}

// Whole subtrees through the non-extended labeller and reducer.
class CoreReductions : public CoreActions {
protected:
    // The code of the tree reduced for goal, with dst preset as the
    // destination of its result.
    std::string reduce(pcodell_t *tree, int goal, symbol *dst = nullptr, int32_t offset = 0) {
        _label(tree);
        s_attrib_stack[0] = attrib_entry{};
        place(s_attrib_stack[0], dst, offset);
        s_attrib_stack_tos = s_attrib_stack;
        sReduce(tree, goal);
        EXPECT_EQ(s_attrib_stack_tos, s_attrib_stack);
        s_attrib_stack_tos = s_attrib_stack + 1;
        return run_list();
    }
    std::string run_list() {
        ocode *list = self().ilist;
        self().ilist = nullptr;
        return checked_listing(list);
    }
    pcodell_t *local(symbol *sym, int32_t offset) {
        sym->data.var.offset = offset;
        pcodell_t *n = t_.op(I_IDSTK);
        n->data.expr.var.sym = sym;
        return n;
    }
    pcodell_t *plus(pcodell_t *l, int32_t c) {
        pcodell_t *n = t_.op(I_cop16, l, t_.cnst(I_CNST16, c));
        n->data.expr.cop = B_ADD;
        return n;
    }

    void SetUp() override {
        CoreActions::SetUp();
        t_.position(7, "t.c");
    }
    TreeBuilder t_;
    test_symbol x_{"x"}, y_{"y"};
    symbol *x = &x_.sym, *y = &y_.sym;
};

// &x + 3 for x at frame offset 2 is the offset 5 with no code of its own;
// stored into an access-bank pointer it is FSR2 + 5.
TEST_F(CoreReductions, FoldedFrameAddressIntoAPointer) {
    EXPECT_EQ(reduce(plus(local(x, 2), 3), brg_nt_rv16ram8, a, 0),
              "movf FSR2L, 0, 0; addlw 5; movwf a, 0; movff FSR2L + 1; word2 a + 1");
    // The first local's address is FSR2 itself.
    EXPECT_EQ(reduce(local(x, 0), brg_nt_rv16ram16, d, 0), "movff FSR2L; word2 d; movff FSR2L + 1; word2 d + 1");
}

// A 16-bit local at the frame base into the A argument: the POSTINC2 and
// POSTDEC2 pair; at another offset MOVLW and PLUSW2 per byte.
TEST_F(CoreReductions, FrameValuesIntoTheArgumentArea) {
    EXPECT_EQ(reduce(t_.op(I_IND16RAM16, local(x, 0)), brg_nt_rv16ram16, d, 4),
              "movff POSTINC2; word2 d + 4; movff POSTDEC2; word2 d + 5");
    EXPECT_EQ(reduce(t_.op(I_IND16RAM16, local(x, 3)), brg_nt_aarg16),
              "movlw 3; movff PLUSW2; word2 AARGB1; movlw 4; movff PLUSW2; word2 AARGB1 + 1");
    // Through a pointer that is itself the first local.
    EXPECT_EQ(reduce(t_.op(I_IND16RAM16, t_.op(I_IND16RAM16, local(x, 0))), brg_nt_aarg16),
              "movff POSTINC2; word2 FSR0L; movff POSTDEC2; word2 FSR0L + 1; movff POSTINC0; word2 AARGB1; "
              "movff POSTDEC0; word2 AARGB1 + 1");
}

// A value needed in an access-bank place is computed into a fresh temporary
// (rules 140 and 144) by the rule that produces it there.
TEST_F(CoreReductions, TemporaryReceivesTheValue) {
    tmp_enter_main();
    int32_t next = static_cast<int32_t>(tmp_alloc(0));
    pcodell_t *banked = t_.op(I_IND8RAM16, t_.op(I_IDRAM16));
    banked->left->data.expr.var.sym = s;
    pcodell_t *tree = t_.op(I_C8TO16S, banked);
    _label(tree);
    ASSERT_EQ(_rule(tree->state, brg_nt_v16ram8), 140);
    std::string code = reduce(tree, brg_nt_v16ram8);
    EXPECT_EQ(self().loc_sym, tmp_get_sym());
    EXPECT_EQ(self().loc_offset, next);
    // The sign of the byte extended in the temporary itself.
    const std::string tmp = tmp_get_sym()->name;
    ASSERT_EQ(next, 0);
    EXPECT_EQ(code, "movff s; word2 " + tmp + "; clrf " + tmp + " + 1, 0; OC_BTFBC " + tmp + "+0, 7, 0 --> 2; setf " +
                        tmp + " + 1, 0");
    tmp_clear();
}

}  // namespace
