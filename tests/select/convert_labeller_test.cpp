// Labelling of width conversions in trees shaped as the translation builds
// them from C: the zero extension of a byte to 16 bits is always derived
// through the byte in W (or a consumer's own pattern), never through the
// rules that reduce I_C8TO16U to a 24-bit value, whose actions stop the
// compiler; and the widenings into 24 and 32 bits are done in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "treebuild.h"

namespace {

// The rules that reduce an 8- to 16-bit zero extension to a 24-bit value.
constexpr int kWideningAs24[] = {430, 431};

// Variables of every storage the trees name: access and banked data, a
// frame slot.
struct Variables {
    type_node type{};
    symbol access{}, banked{}, frame{};
    Variables() {
        for (symbol *s : {&access, &banked, &frame}) s->data.var.type = &type;
        frame.data.var.offset = 3;
    }
};

using Build = std::function<pcodell_t *(TreeBuilder &, Variables &)>;

pcodell_t *id(TreeBuilder &t, int opcode, symbol *sym) {
    pcodell_t *n = t.op(opcode);
    n->data.expr.var.sym = sym;
    return n;
}

// The object of width `bits` at a variable of the given storage, as an
// lvalue or value: the indirection of the variable's address.
pcodell_t *object(TreeBuilder &t, Variables &v, int bits, char storage) {
    static const struct {
        int bits, access, banked;
    } ops[] = {
        {8, I_IND8RAM8, I_IND8RAM16},
        {16, I_IND16RAM8, I_IND16RAM16},
        {24, I_IND24RAM8, I_IND24RAM16},
        {32, I_IND32RAM8, I_IND32RAM16},
    };
    for (auto &o : ops) {
        if (o.bits != bits) continue;
        switch (storage) {
        case 'a': return t.op(o.access, id(t, I_IDRAM8, &v.access));
        case 'b': return t.op(o.banked, id(t, I_IDRAM16, &v.banked));
        case 'f': return t.op(o.banked, id(t, I_IDSTK, &v.frame));
        }
    }
    ADD_FAILURE() << "no object of " << bits << " bits in storage " << storage;
    return nullptr;
}

// A byte computed into W: the sum of two banked bytes.
pcodell_t *byte_in_w(TreeBuilder &t, Variables &v) {
    pcodell_t *n = t.op(I_cop8, object(t, v, 8, 'b'), object(t, v, 8, 'b'));
    n->data.expr.cop = B_ADD;
    return n;
}

pcodell_t *byte_source(TreeBuilder &t, Variables &v, char storage) {
    return storage == 'w' ? byte_in_w(t, v) : object(t, v, 8, storage);
}

// The rules of the derivation of `goal` at n, outermost first.
void derivation(pcodell_t *n, int goal, std::vector<int> &rules) {
    int r = _rule(n->state, goal);
    ASSERT_NE(r, 0) << "no derivation of " << _ntname[goal];
    rules.push_back(r);
    pcodell_t *kids[4] = {};
    _kids(n, r, kids);
    const short *nts = _nts[r];
    for (int i = 0; nts[i]; ++i) derivation(kids[i], nts[i], rules);
}

std::vector<int> statement_rules(pcodell_t *root) {
    _label(root);
    std::vector<int> rules;
    derivation(root, brg_nt_stmt, rules);
    return rules;
}

bool uses(const std::vector<int> &rules, int rule) {
    return std::find(rules.begin(), rules.end(), rule) != rules.end();
}

std::string listed(const std::vector<int> &rules) {
    std::string s;
    for (int r : rules) s += std::to_string(r) + " ";
    return s;
}

pcodell_t *widened(TreeBuilder &t, Variables &v, int opcode, char storage) {
    return t.op(opcode, byte_source(t, v, storage));
}

TEST(ConvertLabeller, ByteZeroExtendedToSixteenBitsNeverTakesTheTwentyFourBitRules) {
    const struct {
        const char *what;
        std::function<pcodell_t *(TreeBuilder &, Variables &, pcodell_t *)> consumer;
    } consumers[] = {
        {"store into a banked int",
         [](TreeBuilder &t, Variables &v, pcodell_t *w) { return t.op(I_MOV16, object(t, v, 16, 'b'), w); }},
        {"store into an access int",
         [](TreeBuilder &t, Variables &v, pcodell_t *w) { return t.op(I_MOV16, object(t, v, 16, 'a'), w); }},
        {"store into a frame int",
         [](TreeBuilder &t, Variables &v, pcodell_t *w) { return t.op(I_MOV16, object(t, v, 16, 'f'), w); }},
        {"sum with a banked int stored",
         [](TreeBuilder &t, Variables &v, pcodell_t *w) {
             pcodell_t *sum = t.op(I_cop16, object(t, v, 16, 'b'), w);
             sum->data.expr.cop = B_ADD;
             return t.op(I_MOV16, object(t, v, 16, 'b'), sum);
         }},
        {"exclusive or with a frame int stored",
         [](TreeBuilder &t, Variables &v, pcodell_t *w) {
             pcodell_t *x = t.op(I_cop16, w, object(t, v, 16, 'f'));
             x->data.expr.cop = B_XOR;
             return t.op(I_MOV16, object(t, v, 16, 'f'), x);
         }},
        {"unsigned comparison",
         [](TreeBuilder &t, Variables &v, pcodell_t *w) {
             pcodell_t *cmp = t.op(I_LT16U, w, object(t, v, 16, 'b'));
             pcodell_t *n = t.op(I_IF, cmp);
             return n;
         }},
    };
    for (auto &c : consumers) {
        for (char storage : {'a', 'b', 'f', 'w'}) {
            TreeBuilder t;
            Variables v;
            pcodell_t *root = c.consumer(t, v, widened(t, v, I_C8TO16U, storage));
            std::vector<int> rules = statement_rules(root);
            for (int bad : kWideningAs24)
                EXPECT_FALSE(uses(rules, bad)) << c.what << ", byte in " << storage << ": " << listed(rules);
        }
    }
}

TEST(ConvertLabeller, OnlyAnIllTypedTreeReducesTheSixteenBitWideningAsTwentyFour) {
    // The control for the test above: an I_C8TO16U stored as 24 bits, which
    // the translation never builds, reaches the rules.
    const struct {
        char dest, source;
        int rule;
    } cases[] = {{'a', 'a', 430}, {'b', 'b', 431}};
    for (auto &c : cases) {
        TreeBuilder t;
        Variables v;
        pcodell_t *root = t.op(I_MOV24, object(t, v, 24, c.dest), widened(t, v, I_C8TO16U, c.source));
        std::vector<int> rules = statement_rules(root);
        EXPECT_TRUE(uses(rules, c.rule)) << listed(rules);
    }
}

TEST(ConvertLabeller, WideningsIntoMemoryAreDoneInPlace) {
    // The narrow value is produced straight into the destination's low
    // bytes; a signed byte already in W is stored and extended from W.
    const struct {
        int store, dest_bits, widen, source_bits;
        char dest, source;
        int rule;
    } cases[] = {
        {I_MOV24, 24, I_C8TO24U, 8, 'b', 'b', 434},  {I_MOV24, 24, I_C8TO24U, 8, 'a', 'a', 433},
        {I_MOV32, 32, I_C8TO32U, 8, 'b', 'b', 437},  {I_MOV32, 32, I_C8TO32U, 8, 'a', 'f', 436},
        {I_MOV24, 24, I_C16TO24U, 16, 'b', 'f', 439}, {I_MOV32, 32, I_C16TO32U, 16, 'b', 'b', 441},
        {I_MOV32, 32, I_C24TO32U, 24, 'b', 'b', 443}, {I_MOV32, 32, I_C24TO32U, 24, 'a', 'a', 442},
        {I_MOV24, 24, I_C8TO24S, 8, 'b', 'b', 452},  {I_MOV32, 32, I_C8TO32S, 8, 'b', 'f', 456},
        {I_MOV32, 32, I_C8TO32S, 8, 'a', 'a', 455},  {I_MOV32, 32, I_C16TO32S, 16, 'b', 'b', 460},
        {I_MOV24, 24, I_C16TO24S, 16, 'a', 'a', 457}, {I_MOV32, 32, I_C24TO32S, 24, 'b', 'b', 462},
        {I_MOV16, 16, I_C8TO16S, 8, 'b', 'b', 448},  {I_MOV16, 16, I_C8TO16S, 8, 'a', 'a', 447},
        {I_MOV16, 16, I_C8TO16S, 8, 'b', 'w', 445},  {I_MOV16, 16, I_C8TO16S, 8, 'f', 'w', 446},
        {I_MOV32, 32, I_C8TO32S, 8, 'b', 'w', 454},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        Variables v;
        pcodell_t *narrow = c.source == 'w' ? byte_in_w(t, v) : object(t, v, c.source_bits, c.source);
        pcodell_t *root = t.op(c.store, object(t, v, c.dest_bits, c.dest), t.op(c.widen, narrow));
        std::vector<int> rules = statement_rules(root);
        EXPECT_TRUE(uses(rules, c.rule)) << "rule " << c.rule << ": " << listed(rules);
    }
}

}  // namespace
