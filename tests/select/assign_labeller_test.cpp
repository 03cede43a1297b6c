// Labelling of constant stores: the rules specialised to one constant (0,
// 0xFF, 0x00FF, 0xFF00, 0xFFFF, a zero high byte) cost 10000 off it and
// assert their constant when reduced. Over every destination kind and
// constants on and off those values, the derivations that a statement or an
// enclosing expression takes never use one off its constant, and on its
// constant the specialised rule is the one that wins.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frontend/symtbl.h"
#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "tests/common/labeller_fixture.h"

namespace {

// The variables the trees name: a frame slot at offset 2 and a global.
symbol g_frame_var = [] {
    symbol s{};
    s.data.var.offset = 2;
    return s;
}();
symbol g_ram_var{};

pcodell_t *id(TreeBuilder &t, int opcode) {
    pcodell_t *n = t.op(opcode);
    n->data.expr.var.sym = opcode == I_IDSTK ? &g_frame_var : &g_ram_var;
    return n;
}

// A 16-bit pointer variable in the frame or in banked RAM, read.
pcodell_t *pointer(TreeBuilder &t, bool in_frame) {
    return t.op(I_IND16RAM16, id(t, in_frame ? I_IDSTK : I_IDRAM16));
}

// The rules of this area that name a constant, with the constants they take.
struct Special {
    int rule;
    std::function<bool(uint32_t)> holds;
};

const std::vector<Special> &specials() {
    static const std::vector<Special> all = [] {
        std::vector<Special> v;
        auto add = [&v](std::initializer_list<int> rules, std::function<bool(uint32_t)> holds) {
            for (int r : rules) v.push_back({r, holds});
        };
        add({188, 201, 208, 218, 229}, [](uint32_t c) { return (c & 0xFF) == 0x00; });
        add({189, 202, 209, 219, 230}, [](uint32_t c) { return (c & 0xFF) == 0xFF; });
        add({240, 255, 285, 296}, [](uint32_t c) { return (c & 0xFFFF) < 0x100; });
        add({241, 256, 286, 297, 271, 272}, [](uint32_t c) { return (c & 0xFFFF) == 0x0000; });
        add({242, 257, 287, 298}, [](uint32_t c) { return (c & 0xFFFF) == 0x00FF; });
        add({243, 258, 288, 299}, [](uint32_t c) { return (c & 0xFFFF) == 0xFF00; });
        add({244, 259, 289, 300}, [](uint32_t c) { return (c & 0xFFFF) == 0xFFFF; });
        return v;
    }();
    return all;
}

const Special *special(int r) {
    for (const Special &s : specials())
        if (s.rule == r) return &s;
    return nullptr;
}

// The rules of the derivation of goal at n, all the way down to the leaves.
void derivation(pcodell_t *n, int goal, std::vector<std::pair<pcodell_t *, int>> &out) {
    int r = rule(n, goal);
    if (r == 0) return;  // not derivable
    out.push_back({n, r});
    pcodell_t *kids[8] = {};
    _kids(n, r, kids);
    for (int i = 0; _nts[r][i]; ++i) derivation(kids[i], _nts[r][i], out);
}

// The constant under the node reduced by a special rule.
uint32_t constant_of(pcodell_t *n) { return static_cast<uint32_t>(n->right->data.expr.cnst.value.value.int32); }

// No rule of the derivation of goal is a special rule off its constant.
void expect_sound(pcodell_t *root, int goal, const std::string &what) {
    ASSERT_LT(cost(root, goal), kPenalty) << what;
    std::vector<std::pair<pcodell_t *, int>> rules;
    derivation(root, goal, rules);
    for (auto [n, r] : rules) {
        const Special *s = special(r);
        if (s) {
            EXPECT_TRUE(s->holds(constant_of(n))) << what << ": rule " << r << " off its constant";
        }
    }
}

enum Dest { kAccess, kBanked, kFrame, kFsr0, kTblptr, kMemberFromFrame, kMemberFromRam };

const char *const kDestNames[] = {"access", "banked", "frame", "FSR0", "TBLPTR", "member via frame pointer",
                                  "member via RAM pointer"};

// The destination of an 8-bit (wide false) or 16-bit store, as the front
// end writes it.
pcodell_t *dest(TreeBuilder &t, Dest d, bool wide, int32_t member_offset) {
    int ram8 = wide ? I_IND16RAM8 : I_IND8RAM8;
    int ram16 = wide ? I_IND16RAM16 : I_IND8RAM16;
    switch (d) {
    case kAccess: return t.op(ram8, id(t, I_IDRAM8));
    case kBanked: return t.op(ram16, id(t, I_IDRAM16));
    case kFrame: return t.op(ram16, id(t, I_IDSTK));
    case kFsr0: return t.op(ram16, pointer(t, false));
    case kTblptr: return t.op(wide ? I_IND16ROM16 : I_IND8ROM16, pointer(t, false));
    case kMemberFromFrame:
    case kMemberFromRam: {
        pcodell_t *member = t.op(I_MEMBERRAM16, t.op(I_INDXRAM16, pointer(t, d == kMemberFromFrame)));
        member->data.expr.member.offset = member_offset;
        return t.op(ram16, member);
    }
    }
    return nullptr;
}

// Constants on and off the special values, per width.
std::vector<uint32_t> constants(bool wide) {
    if (!wide) return {0x00, 0xFF, 0x01, 0x12, 0x7F, 0x80, 0xFE};
    return {0x0000, 0x00FF, 0xFF00, 0xFFFF, 0x0001, 0x0012, 0x00FE, 0x0100,
            0x1200, 0x12FF, 0xFF12, 0x1234, 0x8000, 0xFFFE, 0x7FFF};
}

// Byte members are stored through RAM pointers only (rule 274).
std::vector<Dest> destinations(bool wide) {
    if (!wide) return {kAccess, kBanked, kFrame, kFsr0, kTblptr, kMemberFromRam};
    return {kAccess, kBanked, kFrame, kFsr0, kTblptr, kMemberFromFrame, kMemberFromRam};
}

pcodell_t *store(TreeBuilder &t, Dest d, bool wide, uint32_t c, int32_t member_offset = 0) {
    pcodell_t *n = t.op(wide ? I_MOV16 : I_MOV8, dest(t, d, wide, member_offset),
                        t.cnst(wide ? I_CNST16 : I_CNST8, static_cast<int32_t>(c)));
    _label(n);
    return n;
}

std::string describe(Dest d, bool wide, uint32_t c) {
    char buf[96];
    snprintf(buf, sizeof buf, "%s %d-bit store of 0x%X", kDestNames[d], wide ? 16 : 8, c);
    return buf;
}

// ------------------------------------------------------------------ tests

TEST(AssignLabeller, StatementsNeverTakeASpecialRuleOffItsConstant) {
    for (bool wide : {false, true}) {
        for (Dest d : destinations(wide)) {
            for (uint32_t c : constants(wide)) {
                for (int32_t m : {0, 3}) {
                    if (m && d != kMemberFromFrame && d != kMemberFromRam) continue;
                    TreeBuilder t;
                    expect_sound(store(t, d, wide, c, m), brg_nt_stmt, describe(d, wide, c));
                }
            }
        }
    }
}

// Every kind of the store's node that costs less than the penalty is
// derived soundly: whatever kind an enclosing rule takes, it is safe.
TEST(AssignLabeller, EveryAffordableKindOfTheStoreIsSound) {
    for (bool wide : {false, true}) {
        for (Dest d : {kAccess, kBanked, kFrame, kFsr0, kTblptr}) {
            for (uint32_t c : constants(wide)) {
                TreeBuilder t;
                pcodell_t *n = store(t, d, wide, c);
                for (int nt = 1; nt <= BRG_NT_COUNT; ++nt)
                    if (cost(n, nt) < kPenalty)
                        expect_sound(n, nt, describe(d, wide, c) + " as " + _ntname[nt]);
            }
        }
    }
}

// The value of a store used by another store or by an operator.
TEST(AssignLabeller, EnclosingExpressionsNeverTakeASpecialRuleOffItsConstant) {
    for (bool wide : {false, true}) {
        for (Dest d : {kAccess, kBanked, kFrame, kFsr0, kTblptr}) {
            for (uint32_t c : constants(wide)) {
                for (Dest outer : {kAccess, kBanked, kFrame}) {
                    TreeBuilder t;
                    pcodell_t *inner = t.op(wide ? I_MOV16 : I_MOV8, dest(t, d, wide, 0),
                                            t.cnst(wide ? I_CNST16 : I_CNST8, static_cast<int32_t>(c)));
                    pcodell_t *chain = t.op(wide ? I_MOV16 : I_MOV8, dest(t, outer, wide, 0), inner);
                    _label(chain);
                    expect_sound(chain, brg_nt_stmt, describe(d, wide, c) + " assigned on");
                }
                if (!wide) {
                    TreeBuilder t;
                    pcodell_t *inner = t.op(I_MOV8, dest(t, d, false, 0), t.cnst(I_CNST8, static_cast<int32_t>(c)));
                    pcodell_t *sum = t.op(I_cop8, t.op(I_IND8RAM16, id(t, I_IDRAM16)), inner);
                    sum->data.expr.cop = B_ADD;
                    pcodell_t *n = t.op(I_MOV8, dest(t, kBanked, false, 0), sum);
                    _label(n);
                    expect_sound(n, brg_nt_stmt, describe(d, false, c) + " added");
                }
            }
        }
    }
}

// The node that a store rule's destination leaf stands at: under the
// indirection for variables and frame slots, the destination itself through
// FSR0 or TBLPTR.
pcodell_t *dest_leaf(pcodell_t *n, Dest d) { return d == kAccess || d == kBanked || d == kFrame ? n->left->left : n->left; }

const int kDestLeafKind[] = {brg_nt_pram8, brg_nt_pram16, brg_nt_pstk_i, brg_nt_rv8fsr0, brg_nt_rv8tblptr};

// On its constant a special rule derives its kind at its own cost, and no
// statement costs less: it is among the cheapest stores (ties go to the
// lower rule number, a store computed in place for instance).
TEST(AssignLabeller, SpecialRulesAreTheCheapestOnTheirConstants) {
    const struct {
        Dest d;
        bool wide;
        uint32_t c;
        int rule, nt, own;
    } cases[] = {
        {kAccess, false, 0x00, 188, brg_nt_icnst, 1},     {kAccess, false, 0xFF, 189, brg_nt_icnst, 1},
        {kBanked, false, 0x00, 201, brg_nt_icnst, 2},     {kBanked, false, 0xFF, 202, brg_nt_icnst, 2},
        {kFrame, false, 0x00, 208, brg_nt_icnst, 1},      {kFrame, false, 0xFF, 209, brg_nt_icnst, 1},
        {kFsr0, false, 0x00, 218, brg_nt_icnst, 1},       {kFsr0, false, 0xFF, 219, brg_nt_icnst, 1},
        {kTblptr, false, 0x00, 229, brg_nt_icnst, 2},     {kTblptr, false, 0xFF, 230, brg_nt_icnst, 2},
        {kAccess, true, 0x0000, 241, brg_nt_icnst, 2},    {kAccess, true, 0x00FF, 242, brg_nt_icnst, 2},
        {kAccess, true, 0xFF00, 243, brg_nt_icnst, 2},    {kAccess, true, 0xFFFF, 244, brg_nt_icnst, 2},
        {kBanked, true, 0x0000, 256, brg_nt_icnst, 3},    {kBanked, true, 0x00FF, 257, brg_nt_icnst, 3},
        {kBanked, true, 0xFF00, 258, brg_nt_icnst, 3},    {kBanked, true, 0xFFFF, 259, brg_nt_icnst, 3},
        {kTblptr, true, 0x0000, 297, brg_nt_icnst, 4},    {kTblptr, true, 0x00FF, 298, brg_nt_icnst, 4},
        {kTblptr, true, 0xFF00, 299, brg_nt_icnst, 4},    {kTblptr, true, 0xFFFF, 300, brg_nt_icnst, 4},
        {kAccess, true, 0x0012, 240, brg_nt_wregZE, 3},   {kBanked, true, 0x0012, 255, brg_nt_wregZE, 4},
        {kTblptr, true, 0x0012, 296, brg_nt_wregZE, 5},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = store(t, c.d, c.wide, c.c);
        int leaf_kind = c.d == kTblptr && c.wide ? brg_nt_rv16tblptr : kDestLeafKind[c.d];
        int own = c.own + cost(dest_leaf(n, c.d), leaf_kind);
        std::string what = describe(c.d, c.wide, c.c);
        if (c.nt == brg_nt_icnst) {  // nothing else derives icnst here
            EXPECT_EQ(rule(n, c.nt), c.rule) << what;
        }
        EXPECT_EQ(cost(n, c.nt), own) << what << " by rule " << c.rule;
        EXPECT_EQ(cost(n, brg_nt_stmt), own) << what << " by rule " << c.rule;
    }
}

// A frame destination has no special 16-bit rules: rule 261 costs one word
// less for each byte that is 0x00 or 0xFF.
TEST(AssignLabeller, WordConstantIntoTheFrameCostsByItsBytes) {
    const struct {
        uint32_t c;
        int own;
    } cases[] = {{0x0000, 2}, {0xFFFF, 2}, {0xFF34, 3}, {0x3400, 3}, {0x1234, 4}};
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = store(t, kFrame, true, c.c);
        EXPECT_EQ(rule(n, brg_nt_v16stk_i), 261) << describe(kFrame, true, c.c);
        EXPECT_EQ(cost(n, brg_nt_v16stk_i), c.own) << describe(kFrame, true, c.c);
    }
}

// Rules 285 to 289 store a word through an 8-bit FSR0 destination, which no
// 16-bit store has; off their constants they are the only derivation there.
TEST(AssignLabeller, WordStoreThroughAByteFsr0DestinationIsPenalisedOffTheConstants) {
    TreeBuilder t;
    pcodell_t *n = t.op(I_MOV16, t.op(I_IND8RAM16, pointer(t, false)), t.cnst(I_CNST16, 0x1234));
    _label(n);
    EXPECT_GE(cost(n, brg_nt_stmt), kPenalty);
}

}  // namespace
