// The volatile-step rewrite: a step whose value is taken becomes a read into
// a local, wherever it lies in an expression of any length, on a stack far
// smaller than the expression is long; a step whose value is discarded stays.
#include <pthread.h>

#include <functional>

#include "stmtfixture.h"
#include "translate/trn18.h"
#include "translate/trnarith.h"
#include "translate/trnassign.h"
#include "translate/trnlayer.h"
#include "translate/trnseq.h"
#include "translate/trnstmt.h"
#include "translate/trnunary.h"
#include "treeopt/trnvolstep.h"

namespace {

// Far more operands than a walk that recursed per operand could hold in the
// stack it runs on.
constexpr int OPERANDS = 100000;
constexpr size_t STACK_BYTES = size_t{256} << 10;

class VolatileStepTest : public StmtTest {
protected:
    static type_node *volatile_uchar() {
        type_node *t = uchar();
        t->qualifiers = TQ_VOLATILE;
        return t;
    }
    symbol *begin(const char *name) {
        symbol *f = object(name, function_type(basic(BT_VOID)), SC_EXTERN);
        run([&] {
            trn_begin_function(name, 1, "t.c");
            sym_begin_function(f, 1, "t.c");
            trn_begin_function_body();
            sym_begin_block(1, "t.c");
        });
        return f;
    }
    // Ends the function with an empty body: the passes after the rewrite are
    // not what these tests are about.
    void end(symbol *f) {
        run([&] {
            sym_end_block(9, "t.c");
            sym_end_function(f, 9, "t.c");
            trnFunction(f, stmtCreate(ll_nop_statement(1, "t.c")), stmtCreate(ll_nop_statement(2, "t.c")), 1,
                        "t.c", 9, "t.c");
        });
    }
    static pcodell_t *name(const char *n) { return trnIdent(n, 1, 0, 2, "t.c"); }
    static pcodell_t *value(const char *n) { return trnLvalueToRvalue(name(n), 2, "t.c"); }
    static pcodell_t *post_increment(const char *n) { return trnPostIncrement(name(n), 2, "t.c"); }

    // Runs the rewrite of the statement on a thread of a small stack.
    void rewrite(stmt *body) {
        struct work {
            stmt *body;
        } job{body};
        pthread_attr_t attributes;
        pthread_t thread;
        ASSERT_EQ(pthread_attr_init(&attributes), 0);
        ASSERT_EQ(pthread_attr_setstacksize(&attributes, STACK_BYTES), 0);
        auto body_of = [](void *argument) -> void * {
            trn_read_volatile_steps_once(nullptr, static_cast<work *>(argument)->body);
            return nullptr;
        };
        ASSERT_EQ(pthread_create(&thread, &attributes, body_of, &job), 0);
        pthread_join(thread, nullptr);
        pthread_attr_destroy(&attributes);
    }

    static bool is_post_increment(const pcodell_t *node) {
        return node->opcode >= I_PSTINC8RAM && node->opcode <= I_PSTINCFRAM;
    }
};

TEST_F(VolatileStepTest, CommaOfManyOperandsRewritesTheStepWhoseValueIsTaken) {
    object("vs_cv", volatile_uchar());
    object("vs_cx", uchar());
    symbol *f = begin("vs_comma");
    // (vs_cx = vs_cv++), vs_cv++, ..., vs_cv++: the first operand, the
    // deepest, takes the step's value; the others discard theirs.
    pcodell_t *tree = nullptr;
    run([&] {
        tree = trnAssign(name("vs_cx"), post_increment("vs_cv"), 0, 2, "t.c");
        for (int i = 1; i < OPERANDS; i++)
            tree = trnRight(tree, post_increment("vs_cv"), 2, "t.c");
    });
    stmt *body = stmtCreate(tree);
    rewrite(body);
    const pcodell_t *node = body->tree;
    int discarded = 0;
    for (; node->opcode == I_RIGHT; node = node->left) {
        EXPECT_TRUE(is_post_increment(node->right));
        discarded++;
    }
    EXPECT_EQ(discarded, OPERANDS - 1);
    ASSERT_EQ(node->opcode, I_MOV8);
    // (t = v, v = t + 1, t): a byte's value, as the store took it.
    ASSERT_EQ(node->right->opcode, I_RIGHT);
    EXPECT_EQ(ll_sizeof_type(node->right->type), 1);
    end(f);
    EXPECT_TRUE(numbers.empty());
}

TEST_F(VolatileStepTest, ByteValueStaysAByteUnderIntegerPromotion) {
    object("vs_pv", volatile_uchar());
    object("vs_px", uchar());
    symbol *f = begin("vs_promoted");
    // vs_px = vs_pv--; vs_px = ++vs_pv; vs_px = (vs_pv |= 0xFF); under -Oi:
    // the store takes a byte, which the rewritten step must still give.
    suppress_integer_promotion_flag = 0;
    stmt *body = nullptr;
    run([&] {
        pcodell_t *steps[] = {trnPostDecrement(name("vs_pv"), 2, "t.c"), trnPreIncrement(name("vs_pv"), 2, "t.c"),
                              trnOrAssign(name("vs_pv"), k(CONST_UCHAR, 0xFF), 2, "t.c")};
        stmt **link = &body;
        for (pcodell_t *step : steps) {
            *link = stmtCreate(trnAssign(name("vs_px"), step, 0, 2, "t.c"));
            link = &(*link)->next;
        }
        trn_read_volatile_steps_once(nullptr, body);
    });
    suppress_integer_promotion_flag = 1;
    for (const stmt *s = body; s; s = s->next) {
        ASSERT_EQ(s->tree->opcode, I_MOV8);
        EXPECT_EQ(s->tree->right->opcode, I_RIGHT);
        EXPECT_EQ(ll_sizeof_type(s->tree->right->type), 1);
        EXPECT_EQ(s->tree->right->right->opcode, I_IND8RAM16);
    }
    end(f);
    EXPECT_TRUE(numbers.empty());
}

TEST_F(VolatileStepTest, SumNestedOnTheLeftRewritesItsDeepestOperand) {
    object("vs_sv", volatile_uchar());
    object("vs_sy", uchar());
    symbol *f = begin("vs_sum");
    // vs_sv++ + vs_sy + ... + vs_sy, the step at the bottom of the chain.
    pcodell_t *tree = nullptr;
    run([&] {
        tree = post_increment("vs_sv");
        for (int i = 1; i < OPERANDS; i++)
            tree = trnAdd(tree, value("vs_sy"), 1, 2, "t.c");
    });
    stmt *body = stmtCreate(tree);
    rewrite(body);
    const pcodell_t *node = body->tree;
    int sums = 0;
    for (; node->left && node->opcode != I_RIGHT && !is_post_increment(node); node = node->left)
        sums++;
    EXPECT_EQ(sums, OPERANDS - 1);
    EXPECT_EQ(node->opcode, I_RIGHT);
    end(f);
    EXPECT_TRUE(numbers.empty());
}

}  // namespace
