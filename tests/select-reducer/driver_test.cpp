/*
 * Runs generate_code over statement lists built by hand and checks where the code lands: in which
 * section's code list, in what order and with which temporaries. Append, FunctionMark and Section
 * build the lists. Small actions, run by the fixture's hooks, turn function marks into begin and
 * end records and a label into a code element, and Walk reads these back from a section's code
 * list. The symbol table and its sections outlive a single test, so a test that looks into the
 * default code section first finds where its own code starts.
 */
#include <cstring>

#include "codegen/gen18tmp.h"
#include "codegen/ocode.h"
#include "fixture.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "select/gendriver.h"
#include "select/reduce.h"
#include "translate/trnlayer.h"
#include "translate/trnunit.h"

namespace {

// Rule numbers used as keys into actions[2]. They have to match the numbers the reducer passes to
// the hook, because a rule without an action is logged and otherwise ignored, and its code would
// silently be absent.
enum { kBfunct = 1, kEfunct = 2, kNop = 5, kStmtLabel = 12, kLabel = 13 };

symbol *Function(const char *name) {
    type_node *function = type_create();
    function->type = FUNCTION_TYPE;
    function->next = type_copy(void_type);
    return sym_create_symbol(name, function, LINK_EXTERNAL, SC_NONE);
}

// With a null list the result is the new head, so the first call's result has to be kept. Later
// calls extend the same list and their result can be dropped.
stmt *Append(stmt *list, pcodell_t *tree) {
    stmt *s = stmtCreate(tree);
    return stmtJoin(list, s);
}

pcodell_t *FunctionMark(int opcode, symbol *fsym, int line) {
    pcodell_t *node = Node(opcode, nullptr, nullptr, line);
    node->data.funct.sym = fsym;
    return node;
}

// The node points at the section held by the symbol table, not at a copy, so a test can read the
// generated code_list through the node afterwards.
pcodell_t *Section(int kind, const char *name) {
    pcodell_t *node = Node(I_SECTION);
    node->data.section = sym_enter_section(kind, name, 0, 0, 0, 0, 0)->data.marker.section;
    return node;
}

class DriverTest : public ReduceTest {
protected:
    // The base SetUp clears the action maps, so it has to run before the entries are added here.
    void SetUp() override {
        ReduceTest::SetUp();
        actions[2][kBfunct] = [](pcodell_t *n) {
            ATTR_SELF.ilist = ocodeBFunct(n->data.funct.sym, n->line, n->file);
        };
        actions[2][kEfunct] = [](pcodell_t *n) {
            ATTR_SELF.ilist = ocodeEFunct(n->data.funct.sym, n->line, n->file);
        };
        // A nop yields no code and may therefore stand between functions, where a code element
        // would be an internal error.
        actions[2][kNop] = [](pcodell_t *) { ATTR_SELF.ilist = nullptr; };
        actions[2][kLabel] = [](pcodell_t *) { ATTR_SELF.ilist = ocodeCreate(); };
        // Passes the whole entry of $1 up, so the list made by the label rule reaches the
        // statement.
        actions[2][kStmtLabel] = [](pcodell_t *) { ATTR_SELF = ATTR_LEAF(1); };
    }
};

// The functions of a code list, by begin and end records; body elements
// that a rule stamped are counted per function.
struct Seen {
    std::vector<std::string> marks;
    // One total for the whole walk, not split by function.
    int stamped_labels = 0;
};

// Reads from the given element to the end of the list, so the caller picks the start to leave out
// code of earlier tests.
Seen Walk(const ocode *list) {
    Seen seen;
    for (; list; list = list->next) {
        if (list->type == OC_BFUNCT) seen.marks.push_back(std::string("begin ") + list->data.funct.sym->name);
        if (list->type == OC_EFUNCT) seen.marks.push_back(std::string("end ") + list->data.funct.sym->name);
        if (list->rule == kLabel) ++seen.stamped_labels;
    }
    return seen;
}

TEST_F(DriverTest, FunctionsJoinTheCodeSectionCurrentAtTheirBegin) {
    sym_section *text = sym_get_default_code_section();
    ocode *before = text->code_list;
    symbol *f = Function("f"), *g = Function("g");
    stmt *list = Append(nullptr, Node(I_NOP));
    Append(list, FunctionMark(I_BFUNCT, f, 10));
    Append(list, Node(I_LABEL));
    Append(list, Node(I_LABEL));
    Append(list, FunctionMark(I_EFUNCT, f, 30));
    // A data section must leave the current code section alone: g, which follows it, is still
    // expected in the default one.
    Append(list, Section(SCN_UDATA, "somedata"));
    Append(list, FunctionMark(I_BFUNCT, g, 40));
    Append(list, FunctionMark(I_EFUNCT, g, 41));
    Append(list, Section(SCN_CODE, "othercode"));
    symbol *h = Function("h");
    Append(list, FunctionMark(I_BFUNCT, h, 50));
    Append(list, Node(I_LABEL));
    Append(list, FunctionMark(I_EFUNCT, h, 51));
    Append(list, Node(I_NOP));
    generate_code(list);

    // Moves to the last element that was there before the run; the new code begins right after it.
    // If the section was empty, its whole list is new.
    ocode *start = before;
    if (start) while (start->next) start = start->next;
    Seen in_text = Walk(before ? start->next : text->code_list);
    EXPECT_EQ(in_text.marks, (std::vector<std::string>{"begin f", "end f", "begin g", "end g"}));
    EXPECT_EQ(in_text.stamped_labels, 2);
    // Eight steps from the head (nop, four statements of f, the data section, two of g) lead to
    // the "othercode" statement. Adding a statement before it changes this count.
    sym_section *other = list->next->next->next->next->next->next->next->next->tree->data.section;
    Seen in_other = Walk(other->code_list);
    EXPECT_EQ(in_other.marks, (std::vector<std::string>{"begin h", "end h"}));
    EXPECT_EQ(in_other.stamped_labels, 1);

    EXPECT_TRUE(f->varlocate_flags & VARLOCATE_SECTION);
    EXPECT_STREQ(f->varlocate_section, text->name);
    EXPECT_STREQ(g->varlocate_section, text->name);
    EXPECT_STREQ(h->varlocate_section, "othercode");
    // The attribute stack has to be back at its base, or entries would pile up from one statement
    // to the next.
    EXPECT_EQ(s_attrib_stack_tos, s_attrib_stack);
    stmtFreeList(list);
}

TEST_F(DriverTest, SectionStatementsAreNeitherLabelledNorReduced) {
    stmt *list = Append(nullptr, Section(SCN_CODE, "third"));
    generate_code(list);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(list->tree->state, nullptr);
    stmtFreeList(list);
}

TEST_F(DriverTest, SectionStatementInABodyIsNotLabelledAndMovesOnlyLaterFunctions) {
    sym_section *text = sym_get_default_code_section();
    symbol *f = Function("inbody"), *g = Function("after");
    stmt *list = Append(nullptr, FunctionMark(I_BFUNCT, f, 10));
    Append(list, Node(I_LABEL));
    pcodell_t *switch_code = Section(SCN_CODE, "bodycode");
    Append(list, switch_code);
    Append(list, Section(SCN_UDATA, "bodydata"));
    Append(list, Node(I_LABEL));
    Append(list, FunctionMark(I_EFUNCT, f, 20));
    Append(list, FunctionMark(I_BFUNCT, g, 30));
    Append(list, FunctionMark(I_EFUNCT, g, 31));
    generate_code(list);

    // A null state shows that the labeller did not touch this node, although it stands between two
    // labels that are reduced.
    EXPECT_EQ(switch_code->state, nullptr);
    for (const std::string &call : calls)
        EXPECT_EQ(call.find("I_SECTION"), std::string::npos) << call;
    // The function stays in the section current at its begin, with its whole
    // body; the code section entered in the body takes the next function.
    EXPECT_STREQ(f->varlocate_section, text->name);
    Seen in_body_code = Walk(switch_code->data.section->code_list);
    EXPECT_EQ(in_body_code.marks, (std::vector<std::string>{"begin after", "end after"}));
    EXPECT_STREQ(g->varlocate_section, "bodycode");
    // The default section may still hold functions of earlier tests, so the walk starts at the
    // begin record of this f, found by its symbol.
    const ocode *begin = text->code_list;
    while (begin && !(begin->type == OC_BFUNCT && begin->data.funct.sym == f)) begin = begin->next;
    ASSERT_NE(begin, nullptr);
    Seen in_text = Walk(begin);
    EXPECT_EQ(in_text.marks, (std::vector<std::string>{"begin inbody", "end inbody"}));
    // Both labels count, the one before and the one after the section statements, so the body was
    // not split.
    EXPECT_EQ(in_text.stamped_labels, 2);
    EXPECT_EQ(s_attrib_stack_tos, s_attrib_stack);
    stmtFreeList(list);
}

TEST_F(DriverTest, InterruptRoutineUsesItsOwnTemporaries) {
    std::vector<int> in_int;
    // Replaces the fixture's label action. It notes which set of temporaries is active at the
    // moment of reduction and makes no code.
    actions[2][kLabel] = [&](pcodell_t *) {
        in_int.push_back(tmp_in_int());
        ATTR_SELF.ilist = nullptr;
    };
    actions[2][kNop] = [&](pcodell_t *) {
        in_int.push_back(tmp_in_int());
        ATTR_SELF.ilist = nullptr;
    };
    symbol *isr = Function("isr"), *f = Function("plain");
    static char tmp_section[] = "isr_tmp";
    static interrupt_record record{isr, tmp_section, 1, nullptr};
    isr->interrupt_info = &record;
    stmt *list = Append(nullptr, FunctionMark(I_BFUNCT, isr, 10));
    Append(list, Node(I_LABEL));
    Append(list, FunctionMark(I_EFUNCT, isr, 11));
    Append(list, Node(I_NOP));
    Append(list, FunctionMark(I_BFUNCT, f, 20));
    Append(list, Node(I_LABEL));
    Append(list, FunctionMark(I_EFUNCT, f, 21));
    generate_code(list);
    // In statement order: 1 for the label in isr, 0 for the nop after its end, 0 for the label in
    // the plain function. The middle value shows that the interrupt state ends with the routine.
    EXPECT_EQ(in_int, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(tmp_in_int(), 0);
    isr->interrupt_info = nullptr;
    stmtFreeList(list);
}

TEST_F(DriverTest, CodeOutsideAFunctionIsAnInternalError) {
    actions[2][kLabel] = [](pcodell_t *) { ATTR_SELF.ilist = ocodeCreate(); };
    stmt *list = Append(nullptr, Node(I_LABEL));
    // The death test runs the statement in a child process, so the list is still intact here and
    // has to be freed.
    EXPECT_DEATH(generate_code(list), "Internal compiler error");
    stmtFreeList(list);
}

TEST_F(DriverTest, UnclosedFunctionIsAnInternalError) {
    // There is a begin mark but no end mark, so the list runs out inside the function.
    stmt *list = Append(nullptr, FunctionMark(I_BFUNCT, Function("open"), 10));
    Append(list, Node(I_LABEL));
    EXPECT_DEATH(generate_code(list), "Internal compiler error");
    stmtFreeList(list);
}

TEST_F(DriverTest, EmptyListIsFine) {
    generate_code(nullptr);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
