/*
 * Checks the low-level node layer: the operator table, the opcode predicates, statement lists,
 * tree copy and release, the lvalue mark and the text dump. Trees are built by hand with
 * pcodell_create and the ll_ builders, then compared field by field or as dumped text. The
 * operator tests sweep number ranges, so they depend on the codes from 100 to 377 being dense and
 * in order. The copy test installs the global pcodell_free_state_hook and must clear it again,
 * because later tests free trees too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "fixtures.h"
#include "ir/pcodell.h"

using namespace fixtures;

namespace {

// The code is a literal number, not an enumerator, so a shift in the numbering shows up even when
// the enumeration and the name table move together.
struct code_name {
    int code;
    const char *name;
};

// The first and last operator of every family, and a few inside.
TEST(PcodellOperators, CodesAndNamesFollowTheOperatorList) {
    // An operator inserted in the middle of the list moves every later code by one, so the rows
    // after it fail and point to the family where the shift began.
    const code_name cases[] = {
        {100, "I_NOP"},          {101, "I_PREINC8RAM"},  {105, "I_PREINCFRAM"},
        {106, "I_PSTINC8RAM"},   {120, "I_PSTDECFRAM"},  {121, "I_PREINC8ROM"},
        {130, "I_PSTINCFROM"},   {140, "I_PSTDECFROM"},  {141, "I_cop8"},
        {144, "I_cop32"},        {145, "I_ADDF"},        {146, "I_cop8A"},
        {150, "I_ADDFA"},        {151, "I_SUB8"},        {157, "I_MOD8U"},
        {158, "I_SUB16"},        {178, "I_MOD32U"},      {179, "I_SUBF"},
        {181, "I_DIVF"},         {182, "I_SUB8A"},       {183, "I_MUL8AS"},
        {209, "I_MOD32AU"},      {210, "I_SUBFA"},       {212, "I_DIVFA"},
        {213, "I_MOV8"},         {217, "I_MOVX"},        {218, "I_COND"},
        {223, "I_CONDX"},        {224, "I_CONDSEP"},     {225, "I_IDROM16"},
        {229, "I_IDSTK"},        {230, "I_IND8RAM8"},    {236, "I_IND16RAM16"},
        {249, "I_INDXROM24"},    {250, "I_BITFROM16"},   {253, "I_BITFRAM16"},
        {254, "I_MEMBERRAM8"},   {257, "I_MEMBERROM24"}, {258, "I_SHR8"},
        {262, "I_SHR8A"},        {266, "I_SHL8"},        {273, "I_SHL32A"},
        {274, "I_COM8"},         {278, "I_EQ8"},         {282, "I_EQF"},
        {283, "I_GT8S"},         {287, "I_GT8U"},        {291, "I_GTF"},
        {292, "I_LT8S"},         {300, "I_LTF"},         {301, "I_TST8"},
        {305, "I_TSTF"},         {306, "I_LOR"},         {308, "I_LNOT"},
        {309, "I_JMP"},          {310, "I_CALL"},        {315, "I_CALLX"},
        {316, "I_SWITCH8"},      {319, "I_SWITCH32"},    {320, "I_ARGNOP"},
        {325, "I_ARGX"},         {326, "I_C8TO16S"},     {337, "I_C24TO32U"},
        {338, "I_C8UTOF"},       {339, "I_C8STOF"},      {345, "I_C32STOF"},
        {346, "I_CFTO8"},        {349, "I_CFTO32"},      {350, "I_C16TO8"},
        {355, "I_C32TO24"},      {356, "I_CNST8"},       {360, "I_CNSTF"},
        {361, "I_INITX"},        {362, "I_RIGHT"},       {363, "I_LEFT"},
        {364, "I_PRAGMA"},       {365, "I_IF"},          {366, "I_LABEL"},
        {367, "I_GOTO"},         {368, "I_RET"},         {373, "I_RETX"},
        {374, "I_ASM"},          {375, "I_BFUNCT"},      {376, "I_EFUNCT"},
        {377, "I_SECTION"},
    };
    for (const code_name &c : cases) {
        const char *name = pcodell_get_opcode_name(c.code);
        // A missing name ends the test at once, while a wrong name is only recorded, so one run
        // lists all the mismatches.
        ASSERT_NE(name, nullptr) << c.code;
        EXPECT_STREQ(name, c.name) << c.code;
    }
}

TEST(PcodellOperators, EveryCodeIsNamedOnceAndTheTableEndsWithNull) {
    std::set<std::string> names;
    int count = 0;
    // The table has no length, so the walk relies on the entry with a null name. Entry n must hold
    // code 100 + n: entry 0 is 100 and the last, entry 277, is 377.
    for (const pcodell_opcode_name *e = _opcodenames; e->name; e++, count++) {
        EXPECT_EQ(e->code, 100 + count);
        // insert reports false in second when the name is already in the set, which catches two
        // codes sharing a name.
        EXPECT_TRUE(names.insert(e->name).second) << e->name;
    }
    EXPECT_EQ(count, 278);
    // The codes just outside both ends, and 0, must give null and not a neighbouring entry.
    EXPECT_EQ(pcodell_get_opcode_name(99), nullptr);
    EXPECT_EQ(pcodell_get_opcode_name(378), nullptr);
    EXPECT_EQ(pcodell_get_opcode_name(0), nullptr);
}

TEST(PcodellOperators, ArityAndLvalueAttributes) {
    struct {
        int code, arity, flags;
    } cases[] = {
        {I_NOP, 0, LL_PLAIN},          {I_PSTINC16ROM, 1, LL_LVALUE_LEFT},
        {I_cop8, 2, LL_PLAIN},         {I_cop24A, 2, LL_LVALUE_LEFT},
        {I_MOVX, 2, LL_LVALUE_LEFT},   {I_IND16RAM16, 1, LL_LVALUE_MARK},
        {I_SHR32A, 2, LL_LVALUE_LEFT}, {I_CNSTF, 0, LL_PLAIN},
        {I_RET, 1, LL_PLAIN},          {I_CALL8, 2, LL_PLAIN},
        {I_IDSTK, 0, LL_PLAIN},        {I_C8TO16S, 1, LL_PLAIN},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(pcodell_get_opcode_arity(c.code), c.arity) << c.code;
        EXPECT_EQ(pcodell_get_opcode_flags(c.code), c.flags) << c.code;
    }
    // An unknown code gives -1 because 0 is a real arity, that of leaves such as I_NOP and
    // I_IDSTK.
    EXPECT_EQ(pcodell_get_opcode_arity(378), -1);
}

TEST(PcodellPredicates, RangesOfOperators) {
    // Both bounds belong to the range, so a predicate that is off by one at either end fails on
    // exactly one code.
    struct {
        int (*predicate)(const pcodell_t *);
        int first, last;
    } cases[] = {
        {is_pcodell_constant, I_CNST8, I_CNSTF},
        {isPcodellIdentifier, I_IDROM16, I_IDSTK},
        {is_identifier, I_IDROM16, I_IDSTK},
        {isPcodellIndirection, I_IND8RAM8, I_INDXROM24},
        {isPcodellBitfield, I_BITFROM16, I_BITFRAM16},
        {isPcodellSimpleAssignment, I_MOV8, I_MOVX},
        {isPcodellNop, I_NOP, I_NOP},
    };
    pcodell_t node{};
    // The sweep starts and ends one code outside the table. The int result is compared with a
    // bool, so a predicate has to return exactly 0 or 1; another nonzero value would fail.
    for (const auto &c : cases)
        for (int code = 99; code <= 378; code++) {
            node.opcode = code;
            EXPECT_EQ(c.predicate(&node), code >= c.first && code <= c.last) << code;
        }
    for (int code = 99; code <= 378; code++) {
        node.opcode = code;
        // The commutative operators form two runs, 141 to 144 and 146 to 149. I_ADDF at 145 lies
        // between them and must not match, so a single range test would be wrong.
        bool cop = (code >= I_cop8 && code <= I_cop32) || (code >= I_cop8A && code <= I_cop32A);
        EXPECT_EQ(is_pcodell_commutativeOperator(&node), cop) << code;
        EXPECT_EQ(is_opcode_cast(code), code >= 326 && code <= 355) << code;
    }
}

TEST(PcodellPredicates, ZeroConstants) {
    EXPECT_EQ(isPcodellZero(cnst(CONST_UINT, 0xFFFF0000u, u16())), 1);  // upper bytes ignored
    EXPECT_EQ(isPcodellZero(cnst(CONST_CHAR, 0, s8())), 1);
    EXPECT_EQ(isPcodellZero(cnst(CONST_INT, 1, s16())), 0);
    EXPECT_EQ(isPcodellZero(fcnst(0.0f)), 1);
    // Negative zero has the sign bit set, so its word is not 0. The constant has to be compared as
    // a float to count as zero.
    EXPECT_EQ(isPcodellZero(fcnst(-0.0f)), 1);
    EXPECT_EQ(isPcodellZero(fcnst(__builtin_nanf(""))), 0);
    EXPECT_EQ(isPcodellZero(cnst(CONST_UINT, 0, ptr2())), 0);  // not a basic type
    EXPECT_EQ(isPcodellZero(var(s16())), 0);
    EXPECT_EQ(isPcodellZero(nullptr), 0);
}

// Counts the statements and checks each back link on the way. The first prev must be null, so s
// has to be the head of its list.
int length(const stmt *s) {
    int n = 0;
    for (const stmt *p = nullptr; s; p = s, s = s->next, n++)
        EXPECT_EQ(s->prev, p);
    return n;
}

TEST(PcodellStatements, AppendAndInsert) {
    stmt *head = stmtCreate(ll_nop_statement(1, "t.c"));
    EXPECT_EQ(head->next, nullptr);
    EXPECT_EQ(head->prev, nullptr);
    stmt *chain = stmtCreate(ll_nop_statement(2, "t.c"));
    // The chain 2, 3, 4 is built first and then appended as a whole, which gives 1, 2, 3, 4.
    // Append returns the head it was given.
    stmtAppend(chain, stmtCreate(ll_nop_statement(3, "t.c")));
    stmtAppend(chain, stmtCreate(ll_nop_statement(4, "t.c")));
    EXPECT_EQ(stmtAppend(head, chain), head);
    EXPECT_EQ(length(head), 4);
    EXPECT_EQ(head->next->next->next->tree->line, 4);

    stmt *middle = stmtCreate(ll_nop_statement(9, "t.c"));
    // The return value is the position passed in, not the inserted statement. Inserting after the
    // second statement gives 1, 2, 9, 3, 4.
    EXPECT_EQ(stmtInsertAfter(head->next, middle), head->next);
    EXPECT_EQ(length(head), 5);
    EXPECT_EQ(head->next->next->tree->line, 9);
    EXPECT_EQ(head->next->next->next->tree->line, 3);
    stmt *tail = stmtCreate(ll_nop_statement(10, "t.c"));
    stmt *last = head;
    while (last->next)
        last = last->next;
    // Inserting after the last statement covers the case with no successor whose prev would need
    // updating.
    stmtInsertAfter(last, tail);
    EXPECT_EQ(length(head), 6);
    stmtFreeList(head);
    stmtFreeList(nullptr);
}

// Appends go through the head's end hint: they must land at the true end
// after insertions behind the hint and after the head's list was itself
// appended into another list.
TEST(PcodellStatements, AppendFindsTheEndAfterInsertionsAndNesting) {
    auto line_at_end = [](stmt *s) {
        while (s->next)
            s = s->next;
        return s->tree->line;
    };
    stmt *head = stmtCreate(ll_nop_statement(1, "t.c"));
    for (int line = 2; line <= 5; line++)
        stmtAppend(head, stmtCreate(ll_nop_statement(line, "t.c")));
    stmt *end = head;
    while (end->next)
        end = end->next;
    // This insertion extends the list without going through head, so a hint that still names
    // statement 5 is out of date. The append of 7 must walk on past 6 instead of overwriting its
    // link.
    stmtInsertAfter(end, stmtCreate(ll_nop_statement(6, "t.c")));
    stmtAppend(head, stmtCreate(ll_nop_statement(7, "t.c")));
    EXPECT_EQ(length(head), 7);
    EXPECT_EQ(line_at_end(head), 7);

    stmt *outer = stmtCreate(ll_nop_statement(20, "t.c"));
    stmtAppend(outer, head);
    stmtAppend(outer, stmtCreate(ll_nop_statement(21, "t.c")));
    // One outer statement, the seven of the inner list and the new one make nine.
    EXPECT_EQ(length(outer), 9);
    EXPECT_EQ(line_at_end(outer), 21);
    // The inner head's own appends still reach the end of the whole chain.
    stmtAppend(head, stmtCreate(ll_nop_statement(22, "t.c")));
    EXPECT_EQ(length(outer), 10);
    EXPECT_EQ(line_at_end(outer), 22);
    // Appending null must leave the list usable, which the next append of 23 proves.
    stmtAppend(outer, nullptr);
    stmtAppend(outer, stmtCreate(ll_nop_statement(23, "t.c")));
    EXPECT_EQ(line_at_end(outer), 23);
    // The inner list is part of outer by now, so this one call releases it too; freeing head as
    // well would free it twice.
    stmtFreeList(outer);
}

// Number of hook calls; the test resets it before it frees the tree.
int s_released_states = 0;
// The hook takes over the state it is given and has to release it, which matches the malloc in the
// test.
void s_count_state(match_state *state) {
    s_released_states++;
    free(state);
}

TEST(PcodellNodes, CopySharesTypesAndSymbolsAndIsFreedIndependently) {
    type_node *t = s16();
    symbol *x = named("x");
    // Builds the tree for x = 7: I_MOV16 over an indirection of I_IDRAM16 on the left and the
    // constant on the right.
    pcodell_t *id = pcodell_create(I_IDRAM16, nullptr, nullptr, 3, "t.c");
    id->data.expr.var.sym = x;
    pcodell_t *ind = ll_indir(id, 2, RAM_LOC, FAR_RANGE);
    ind->type = t;
    pcodell_t *tree = pcodell_create(I_MOV16, ind, cnst(CONST_INT, 7, t), 3, "t.c");

    pcodell_t *copy = pcodell_copy(tree);
    ASSERT_NE(copy, tree);
    ASSERT_NE(copy->left, tree->left);
    ASSERT_NE(copy->left->left, tree->left->left);
    EXPECT_EQ(copy->left->type, t);
    EXPECT_EQ(copy->left->left->data.expr.var.sym, x);
    EXPECT_EQ(copy->right->data.expr.cnst.value.value.int32, 7);
    EXPECT_EQ(copy->left->data.expr.flags, tree->left->data.expr.flags);
    // The copy goes first, and the original is read afterwards. Freeing a copy must not release
    // the symbol and type that both trees point to.
    pcodellFreeTree(copy);
    EXPECT_EQ(tree->left->left->data.expr.var.sym, x);  // the original is intact
    EXPECT_EQ(tree->right->data.expr.cnst.value.value.int32, 7);
    EXPECT_EQ(pcodell_copy(nullptr), nullptr);

    pcodell_free_state_hook = s_count_state;
    s_released_states = 0;
    // States are put on the root and on a leaf two levels down. A count of 2 for four nodes shows
    // that the release reaches the whole tree and calls the hook just for nodes that have a state.
    tree->state = static_cast<match_state *>(malloc(16));
    tree->left->left->state = static_cast<match_state *>(malloc(16));
    pcodellFreeTree(tree);
    EXPECT_EQ(s_released_states, 2);
    pcodell_free_state_hook = nullptr;
    pcodellFreeTree(nullptr);
}

// The struct value of a member access, of each kind that fixes its mark.
pcodell_t *struct_value(int opcode) {
    // A code in the indirection range stands for the whole range: ll_indir picks the real opcode
    // itself and also sets the mark that the outer access will inherit. Other codes become bare
    // nodes without operands.
    if (opcode >= I_IND8RAM8 && opcode <= I_INDXROM24)
        return ll_indir(var(nullptr), 4, RAM_LOC, FAR_RANGE);
    return pcodell_create(opcode, nullptr, nullptr, 1, "t.c");
}

// Builds the shape indirection, member, value. The mark of the outer indirection then depends on
// the value two levels below it.
pcodell_t *member_indirection(pcodell_t *value, int member_opcode = I_MEMBERRAM16) {
    pcodell_t *member = pcodell_create(member_opcode, value, nullptr, 1, "t.c");
    return ll_indir(member, 1, RAM_LOC, FAR_RANGE);
}

TEST(PcodellLvalue, MarkOfIndirections) {
    EXPECT_EQ(ll_indir(var(nullptr), 2, RAM_LOC, FAR_RANGE)->data.expr.flags & 1, 1);  // *p
    // Results of calls, assignments, conditionals and comma-like operators are values without a
    // place in memory, so their members get mark 0. A member of an object reached by indirection
    // gets 1.
    struct {
        int value_opcode;
        int mark;
    } cases[] = {
        {I_CALL, 0},  {I_CALLX, 0},  {I_MOV8, 0},      {I_MOVX, 0},     {I_COND, 0},
        {I_CONDX, 0}, {I_RIGHT, 0},  {I_IND8RAM8, 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(member_indirection(struct_value(c.value_opcode))->data.expr.flags & 1, c.mark)
            << c.value_opcode;
        EXPECT_EQ(member_indirection(struct_value(c.value_opcode), I_BITFRAM8)->data.expr.flags & 1,
                  c.mark)
            << c.value_opcode;
    }
    // A member of a member takes the mark of the inner access.
    pcodell_t *inner_of_call = member_indirection(struct_value(I_CALL16));
    EXPECT_EQ(member_indirection(inner_of_call)->data.expr.flags & 1, 0);
    pcodell_t *inner_of_object = member_indirection(struct_value(I_IND8RAM8));
    EXPECT_EQ(member_indirection(inner_of_object)->data.expr.flags & 1, 1);

    // Only bit 0 is recomputed.
    pcodell_t *n = member_indirection(struct_value(I_CALL));
    // Bit 0 is set by hand against what the call beneath requires, so recomputing has to clear it:
    // 0xF1 becomes 0xF0.
    n->data.expr.flags = 0xF1;
    set_pcodell_lvalue(n);
    EXPECT_EQ(n->data.expr.flags, 0xF0);
}

TEST(PcodellLvalueDeathTest, OnlyIndirectionsOfKnownValues) {
    // An identifier is not an indirection, so it has no mark to compute.
    EXPECT_DEATH(set_pcodell_lvalue(var(nullptr)), "Internal compiler error");
    EXPECT_DEATH(member_indirection(struct_value(I_cop8)), "Internal compiler error");
}

// The dump writes to standard output, so the text is taken from there. Captures cannot be nested,
// so each one ends before the next dump starts.
std::string dump(const pcodell_t *node) {
    testing::internal::CaptureStdout();
    pcodell_dbg_dump_tree(node);
    return testing::internal::GetCapturedStdout();
}

TEST(PcodellDump, PrefixOrderWithIndentAndOperands) {
    symbol *x = named("x");
    pcodell_t *id = pcodell_create(I_IDRAM16, nullptr, nullptr, 12, "t.c");
    id->data.expr.var.sym = x;
    pcodell_t *ind = ll_indir(id, 2, RAM_LOC, FAR_RANGE);
    pcodell_t *sum = pcodell_create(I_cop16, cnst(CONST_INT, 5, s16()),
                                    cnst(CONST_INT, 0xFFFF, s16()), 12, "t.c");
    sum->data.expr.cop = B_OR;
    pcodell_t *tree = pcodell_create(I_MOV16, ind, sum, 12, "t.c");
    tree->right->left->line = 12;
    tree->right->right->line = 12;
    // Each level indents by four spaces after the line number. The word 0xFFFF prints as -1
    // because the constant has a signed 16-bit type.
    EXPECT_EQ(dump(tree),
              "  12: I_MOV16\n"
              "  12:     I_IND16RAM16\n"
              "  12:         I_IDRAM16(x)\n"
              "  12:     I_cop16(B_OR)\n"
              "  12:         I_CNST16(5)\n"
              "  12:         I_CNST16(-1)\n");
    EXPECT_EQ(dump(nullptr), "");
}

TEST(PcodellDump, OneLinePerOperatorKind) {
    symbol *label = named("L1");
    // The type decides how a word prints: 200 is 200 as unsigned char and 200 - 256 = -56 as
    // signed char. With a pointer type or no type, no value is printed.
    struct {
        pcodell_t *node;
        const char *line;
    } cases[] = {
        {ll_jump_statement(label, 7, "t.c"), "   7: I_JMP(L1)\n"},
        {ll_label(label, 7, "t.c"), "   7: I_LABEL(L1)\n"},
        {cnst(CONST_UCHAR, 200, u8()), "   1: I_CNST8(200)\n"},
        {cnst(CONST_CHAR, 200, s8()), "   1: I_CNST8(-56)\n"},
        {fcnst(1.5f), "   1: I_CNSTF(1.500000)\n"},
        {cnst(CONST_UINT, 16, ptr2()), "   1: I_CNST16\n"},  // constant of a pointer type
        {cnst(CONST_UINT, 16, nullptr), "   1: I_CNST16\n"},
        {pcodell_create(I_ADDF, nullptr, nullptr, 1234, "t.c"), "1234: I_ADDF\n"},
        {pcodell_create(99, nullptr, nullptr, 5, "t.c"), "   5: --ERROR--\n"},
        {pcodell_create(378, nullptr, nullptr, 5, "t.c"), "   5: --ERROR--\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dump(c.node), c.line);

    // The dump names I_TST16 because ll_test chooses its width from the type set on the operand.
    pcodell_t *local = ll_ident(named("i", s16(), AUTO), 8, "t.c");
    local->type = s16();
    EXPECT_EQ(dump(ll_if_statement(ll_test(local, 8, "t.c"), label, 8, "t.c")),
              "   8: I_IF(L1)\n"
              "   8:     I_TST16\n"
              "   8:         I_IDSTK(i)\n");

    // The index of each text is the number of its sub-operator, so this also fixes B_ADD, B_AND,
    // B_OR and B_XOR as 0 to 3.
    const char *cops[] = {"(B_ADD)\n", "(B_AND)\n", "(B_OR)\n", "(B_XOR)\n"};
    for (int cop = 0; cop < 4; cop++) {
        pcodell_t *n = pcodell_create(I_cop8A, nullptr, nullptr, 1, "t.c");
        n->data.expr.cop = cop;
        EXPECT_EQ(dump(n), std::string("   1: I_cop8A") + cops[cop]);
    }
    // An unknown sub-operator prints nothing and leaves the line open.
    pcodell_t *open = pcodell_create(I_cop8, cnst(CONST_UCHAR, 1, u8()), nullptr, 1, "t.c");
    open->data.expr.cop = 9;
    EXPECT_EQ(dump(open), "   1: I_cop8   1:     I_CNST8(1)\n");
}

}  // namespace
