// The rules made for one constant (their cost rises to 1000 or 10000 off it,
// and their actions stop with an internal error there) against a table of
// operator x operand kind x constant: whole statement trees, as the
// translation builds them, labelled by the real labeller. The derivation the
// reducer would follow never uses a special rule off its constant: an
// unconditional rule derives the node, so the internal error cannot be
// reached from C.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "frontend/symtbl.h"
#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "tests/select/treebuild.h"

namespace {

// The rules of the derivation of goal at node, in the reducer's walk.
void collect_rules(pcodell_t *node, int goal, std::set<int> &rules) {
    const int rule = _rule(node->state, goal);
    ASSERT_NE(rule, 0) << "no derivation of " << _ntname[goal];
    rules.insert(rule);
    pcodell_t *kids[8] = {};
    _kids(node, rule, kids);
    const short *nts = _nts[rule];
    for (int i = 0; nts[i]; ++i) collect_rules(kids[i], nts[i], rules);
}

// A frame object: the labeller prices frame accesses by its offset.
pcodell_t *frame_object(TreeBuilder &t) {
    static symbol local = [] {
        symbol s{};
        s.data.var.offset = 4;
        return s;
    }();
    pcodell_t *n = t.op(I_IDSTK);
    n->data.expr.var.sym = &local;
    return n;
}

// A 32-bit operand or destination of each kind the translation gives a C
// object.
struct place_kind {
    const char *name;
    std::function<pcodell_t *(TreeBuilder &)> make;
};
const place_kind kOperands[] = {
    {"global", [](TreeBuilder &t) { return t.op(I_IND32RAM16, t.op(I_IDRAM16)); }},
    {"local", [](TreeBuilder &t) { return t.op(I_IND32RAM16, frame_object(t)); }},
    {"through a data pointer",
     [](TreeBuilder &t) { return t.op(I_IND32RAM16, t.op(I_IND16RAM16, frame_object(t))); }},
    {"in program memory", [](TreeBuilder &t) { return t.op(I_IND32ROM16, t.op(I_IDROM16)); }},
    {"through a program-memory pointer",
     [](TreeBuilder &t) { return t.op(I_IND32ROM16, t.op(I_IND16RAM16, frame_object(t))); }},
};
const place_kind kDestinations[] = {
    {"global", [](TreeBuilder &t) { return t.op(I_IND32RAM16, t.op(I_IDRAM16)); }},
    {"local", [](TreeBuilder &t) { return t.op(I_IND32RAM16, frame_object(t)); }},
};

const int32_t kConstants[] = {-1,   0,     1,      2,       0x7F,      0xFF,       0x100,     0x101,
                              0x1FF, 0xFF00, 0x10000, 0x1000000, INT32_MIN, INT32_MAX, -256, -255};

// The rules of this table that serve one constant only.
const std::set<int> kSpecialRules = {1354, 1355, 1419, 1420, 1421, 1422};

struct operator_row {
    const char *name;
    int opcode;
    int cop;             // the sub-operator of I_cop32, else -1
    bool constant_left;  // the constant is the left operand
    int rule;            // the rule made for this operator's constant, or 0
    bool (*own_constant)(int32_t constant);
    int goal_width;  // 32: the result stored as a long; 8: its low byte stored
};

bool minus_one(int32_t k) { return k == -1; }
bool two_five_six(int32_t k) { return k == 256; }
bool low_byte_ff(int32_t k) { return (k & 0xFF) == 0xFF; }

// Products and quotients by constants, each operand order, and the low byte
// of each commutative operation with a constant. Rows without a rule show
// that no special rule is taken for an operator it is not made for.
const operator_row kRows[] = {
    {"-1 * x", I_MUL32S, -1, true, 1419, minus_one, 32},
    {"x * -1", I_MUL32S, -1, false, 0, nullptr, 32},
    {"x * k unsigned", I_MUL32U, -1, false, 1420, two_five_six, 32},
    {"k * x unsigned", I_MUL32U, -1, true, 0, nullptr, 32},
    {"x / k unsigned", I_DIV32U, -1, false, 1421, two_five_six, 32},
    {"x / k signed", I_DIV32S, -1, false, 0, nullptr, 32},
    {"k / x unsigned", I_DIV32U, -1, true, 0, nullptr, 32},
    {"(char)(x & k)", I_cop32, B_AND, false, 1355, low_byte_ff, 8},
    {"(char)(x + k)", I_cop32, B_ADD, false, 0, nullptr, 8},
    {"(char)(x | k)", I_cop32, B_OR, false, 0, nullptr, 8},
    {"(char)(x ^ k)", I_cop32, B_XOR, false, 0, nullptr, 8},
};

// dest = x OP k (or k OP x), as a statement tree.
pcodell_t *statement(TreeBuilder &t, const operator_row &row, const place_kind &x, const place_kind &dest,
                     int32_t k) {
    pcodell_t *value = x.make(t);
    pcodell_t *constant = t.cnst(I_CNST32, k);
    pcodell_t *operation = row.constant_left ? t.op(row.opcode, constant, value) : t.op(row.opcode, value, constant);
    if (row.cop >= 0) operation->data.expr.cop = row.cop;
    if (row.goal_width == 8)
        return t.op(I_MOV8, t.op(I_IND8RAM16, dest.make(t)->left), t.op(I_C32TO8, operation));
    return t.op(I_MOV32, dest.make(t), operation);
}

TEST(Arith32ConstantRules, AnUnconditionalRuleWinsOffTheConstant) {
    int special_taken = 0;
    for (const operator_row &row : kRows) {
        for (const place_kind &x : kOperands) {
            for (const place_kind &dest : kDestinations) {
                for (int32_t k : kConstants) {
                    TreeBuilder t;
                    pcodell_t *root = statement(t, row, x, dest, k);
                    _label(root);
                    std::ostringstream what;
                    what << row.name << " with k = " << k << ", x " << x.name << ", into a " << dest.name;
                    // No penalised rule anywhere in the derivation.
                    EXPECT_LT(root->state->cost[brg_nt_stmt], 1000) << what.str();
                    std::set<int> rules;
                    collect_rules(root, brg_nt_stmt, rules);
                    const bool own = row.rule != 0 && row.own_constant(k);
                    for (int special : kSpecialRules) {
                        if (rules.count(special) == 0) continue;
                        EXPECT_TRUE(own && special == row.rule) << what.str() << " takes rule " << special;
                        ++special_taken;
                    }
                    // A global operand into a global takes the special rule on its
                    // own constant: it is the cheapest there.
                    if (own && x.name == kOperands[0].name && dest.name == kDestinations[0].name) {
                        EXPECT_EQ(rules.count(row.rule), 1u) << what.str();
                    }
                }
            }
        }
    }
    EXPECT_GT(special_taken, 0);
}

}  // namespace
