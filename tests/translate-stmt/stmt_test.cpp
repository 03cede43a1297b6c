// Function definitions, frames, labels, jumps, returns and the shapes of
// the selection and loop statements.
#include <regex>
#include <vector>

#include "stmtfixture.h"
#include "translate/trn18.h"
#include "translate/trnfunction.h"
#include "translate/trninit.h"
#include "translate/trnlayer.h"
#include "translate/trnseq.h"
#include "translate/trnstmt.h"

namespace {

// Wraps the calls that open and close a function definition. Each begin needs an end before the
// next begin, because the block and the function opened by the one are closed by the other.
class FunctionTest : public StmtTest {
protected:
    // Opens the definition of a new function with parameters of the
    // types (declared in order) and starts its body.
    symbol *begin(const char *name, type_node *result, std::vector<type_node *> params = {}) {
        // An existing symbol is reused, so a second begin with the same name redefines that
        // function instead of declaring another.
        symbol *f = sym_lookup_sym(name, 0);
        if (!f)
            f = object(name, function_type(result), SC_EXTERN);
        run([&] {
            symbol *s = trn_begin_function(name, 1, "t.c");
            EXPECT_EQ(s, f);
            sym_begin_function(f, 1, "t.c");
            int n = 0;
            // Parameters are pushed in declaration order, before the body starts. Their names
            // derive from the function's name, which keeps them apart between functions.
            for (type_node *t : params) {
                std::string pname = std::string(name) + "_p" + std::to_string(n++);
                symbol *p = object(pname.c_str(), t, AUTO, 0);
                trn_push_parameter(p);
                parameters.push_back(p);
            }
            trn_begin_function_body();
            sym_begin_block(1, "t.c");
        });
        return f;
    }
    stmt *end(symbol *f, stmt *body) {
        stmt *result = nullptr;
        run([&] {
            sym_end_block(9, "t.c");
            sym_end_function(f, 9, "t.c");
            result = trnFunction(f, stmtCreate(ll_nop_statement(1, "t.c")), body, 1, "t.c", 9,
                                 "t.c");
        });
        return result;
    }
    symbol *local(const char *name, type_node *type) {
        symbol *l = object(name, type, AUTO, 0);
        // Passing no initializer still matters: this call gives the local its place in the frame.
        run([&] { trnProcessInitializers(l, nullptr); });
        return l;
    }
    static stmt *nop(int line = 2) { return stmtCreate(ll_nop_statement(line, "t.c")); }
    // Grows with each begin and is not emptied, so the low indices belong to the first function of
    // a test.
    std::vector<symbol *> parameters;
};

TEST_F(FunctionTest, ParametersAreLaidOutFromTheLastAndLocalsAfterTheFramePointer) {
    symbol *f = begin("frame3", sint(), {sint(), sint(), sint()});
    // Three 2-byte parameters take offsets 0 to 5 starting from the last one. Offset 6 is left for
    // the frame pointer, so the first local is at 7 and the next at 8.
    EXPECT_EQ(parameters[2]->data.var.offset, 0);
    EXPECT_EQ(parameters[1]->data.var.offset, 2);
    EXPECT_EQ(parameters[0]->data.var.offset, 4);
    EXPECT_EQ(local("frame3_x", uchar())->data.var.offset, 7);
    EXPECT_EQ(local("frame3_y", sint())->data.var.offset, 8);
    stmt *list = end(f, nop());
    EXPECT_EQ(list->tree->opcode, I_BFUNCT);
    EXPECT_EQ(list->tree->data.funct.param_size, 6);
    // Counts the locals alone, 1 + 2 bytes; the 6 bytes of parameters are separate and the frame
    // pointer is in neither.
    EXPECT_EQ(list->tree->data.funct.frame_size, 3);
    EXPECT_TRUE(numbers.empty());
}

TEST_F(FunctionTest, FrameLimit) {
    // 48 parameters of 2 bytes take 96 bytes and are accepted; one more makes 98 and is reported.
    symbol *f = begin("fits", sint(), std::vector<type_node *>(48, sint()));
    end(f, nop());
    EXPECT_TRUE(numbers.empty());
    f = begin("too_many", sint(), std::vector<type_node *>(49, sint()));
    end(f, nop());
    EXPECT_EQ(numbers, std::vector<int>{1300});
    numbers.clear();
    // 90 bytes of parameters, a one-byte frame pointer: a 6-byte local
    // passes the limit, and every further local reports again.
    f = begin("locals", sint(), std::vector<type_node *>(45, sint()));
    // 90 + 1 + 4 is 95, still within the limit. The next local brings it to 97 and is reported,
    // and so is the one after it.
    local("locals_a", basic(BT_INT, TM_LONG));
    EXPECT_TRUE(numbers.empty());
    local("locals_b", sint());
    local("locals_c", uchar());
    end(f, nop());
    EXPECT_EQ(numbers, (std::vector<int>{1300, 1300}));
}

TEST_F(FunctionTest, ListShapeAndReturnLabel) {
    symbol *f = begin("shape", basic(BT_VOID));
    // The order is function start, entry statement, body, return label, function end. The label
    // and the end carry the closing line.
    std::string text = dump(end(f, nop()));
    EXPECT_EQ(text,
              "   1: I_BFUNCT\n"
              "   1: I_NOP\n"
              "   2: I_NOP\n"
              "   9: I_LABEL(___return_lblN)\n"
              "   9: I_EFUNCT\n");
}

TEST_F(FunctionTest, SecondDefinitionIsReportedAndTranslated) {
    symbol *f = begin("twice", sint());
    end(f, nop());
    begin("twice", sint());
    stmt *list = end(f, nop());
    EXPECT_EQ(numbers, std::vector<int>{1504});
    // The error does not stop the translation; the second body still yields a full list.
    EXPECT_EQ(list->tree->opcode, I_BFUNCT);
}

TEST_F(FunctionTest, ReturnChecks) {
    symbol *v = object("rv_int", sint());
    symbol *f = begin("voidf", basic(BT_VOID));
    stmt *r = nullptr;
    run([&] {
        pcodell_t *read = ll_indir(ll_ident(v, 3, "t.c"), 2, RAM_LOC, FAR_RANGE);
        read->type = sint();
        r = trnReturnStatement(read, 3, "t.c");
    });
    // The value is still evaluated, then the jump to the return label.
    EXPECT_EQ(numbers, std::vector<int>{2052});
    EXPECT_EQ(dump(r),
              "   3: I_IND16RAM16\n"
              "   3:     I_IDRAM16(rv_int)\n"
              "   3: I_JMP(___return_lblN)\n");
    end(f, nop());
    numbers.clear();
    f = begin("intf", sint());
    run([&] { r = trnReturnStatement(nullptr, 4, "t.c"); });
    // A missing value in a function that returns int is reported, and the statement becomes a
    // plain jump.
    EXPECT_EQ(numbers, std::vector<int>{2053});
    EXPECT_EQ(r->tree->opcode, I_JMP);
    run([&] { r = trnReturnStatement(k(CONST_CHAR, 1), 5, "t.c"); });
    // The one-byte constant is widened to int first, hence the 16-bit return.
    EXPECT_EQ(r->tree->opcode, I_RET16);  // converted to the return type
    end(f, nop());
}

TEST_F(FunctionTest, LabelsAndGoto) {
    symbol *f = begin("jumps", basic(BT_VOID));
    run([&] {
        // A jump may come before its label, so "later" gives no message.
        trnJumpStatement("later", 2, "t.c");
        trnLabel("later", nop(), 3, "t.c");
        trnLabel("twice", nop(), 4, "t.c");
        trnLabel("twice", nop(), 5, "t.c");
        trnJumpStatement("never", 6, "t.c");
    });
    // The duplicate label is reported at once. The jump to "never" cannot be judged yet, because
    // its label could still follow; that message appears when the function ends.
    EXPECT_EQ(numbers, std::vector<int>{1512});
    end(f, nop());
    EXPECT_EQ(numbers, (std::vector<int>{1512, 1111}));
}

TEST_F(FunctionTest, BreakAndContinueOutsideLoops) {
    stmt *b = nullptr, *c = nullptr;
    run([&] {
        b = trnBreakStatement(2, "t.c");
        c = trnContinueStatement(3, "t.c");
    });
    EXPECT_EQ(numbers, (std::vector<int>{1125, 1126}));
    // Both calls still return a statement, one that does nothing, so the caller has something to
    // link into its list.
    EXPECT_EQ(b->tree->opcode, I_NOP);
    EXPECT_EQ(c->tree->opcode, I_NOP);
}

TEST_F(FunctionTest, JumpOverThenPartTakesTheLineBeforeElse) {
    symbol *v = object("ife_v", uchar());
    // Builds a new tree on each call, so that the three statements do not share nodes.
    auto condition = [&] {
        pcodell_t *read = ll_indir(ll_ident(v, 10, "t.c"), 1, RAM_LOC, FAR_RANGE);
        read->type = uchar();
        return read;
    };
    // The jump that ends the then-part is the third statement.
    auto jump_line = [&](int else_line, const char *else_file) {
        stmt *s = nullptr;
        run([&] { s = trnIfElseStatement(condition(), nop(11), nop(21), 10, "t.c", else_line,
                                         else_file); });
        return s->next->next->tree->line;
    };
    EXPECT_EQ(jump_line(20, "t.c"), 19);
    // With the else on the same line as the if, the jump stays on 10 and does not slip to 9.
    EXPECT_EQ(jump_line(10, "t.c"), 10);
    // The else comes from another file, so its line is used as it is.
    EXPECT_EQ(jump_line(20, "other.h"), 20);
}

TEST_F(FunctionTest, ConstantConditions) {
    stmt *s = nullptr;
    run([&] { s = trnIfElseStatement(k(CONST_CHAR, 0), nop(), nop(), 1, "t.c", 2, "t.c"); });
    run([&] { s = trnIfElseStatement(k(CONST_CHAR, 1), nop(), nop(), 1, "t.c", 2, "t.c"); });
    // A constant false condition with an else gives 2055, a constant true one 2056.
    EXPECT_EQ(numbers, (std::vector<int>{2055, 2056}));
    // The dump is of the second statement. The condition leaves no test behind, but the else part
    // is kept, with a jump around it.
    EXPECT_EQ(dump(s),
              "   2: I_NOP\n"
              "   2: I_JMP(___if_lblN)\n"
              "   2: I_NOP\n"
              "   2: I_LABEL(___if_lblN)\n");
    // if (0) keeps its statement behind a jump, without a message.
    numbers.clear();
    run([&] { s = trnIfStatement(k(CONST_CHAR, 0), nop(), 1, "t.c"); });
    EXPECT_TRUE(numbers.empty());
    EXPECT_EQ(dump(s),
              "   1: I_JMP(___if_lblN)\n"
              "   2: I_NOP\n"
              "   1: I_LABEL(___if_lblN)\n"
              "   1: I_NOP\n");
}

TEST_F(FunctionTest, InternalLabelNamesCountOverTheUnit) {
    symbol *a = trn_internal_label("x");
    symbol *b = trn_internal_label("x");
    std::smatch m;
    std::string an = a->name, bn = b->name;
    ASSERT_TRUE(std::regex_match(an, m, std::regex(R"(___x_lbl(\d{5}))")));
    int first = std::stoi(m[1]);
    ASSERT_TRUE(std::regex_match(bn, m, std::regex(R"(___x_lbl(\d{5}))")));
    // Compared with the first number rather than a fixed one, since the counter depends on how
    // many labels were made before this test.
    EXPECT_EQ(std::stoi(m[1]), first + 1);
}

}  // namespace
