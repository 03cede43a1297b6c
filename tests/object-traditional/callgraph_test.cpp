// The call graph that korvash-traditional writes after each function's
// symbol (callee indices, -1 for calls through pointers, the interrupt
// priority entry and the limit of 255 auxiliary entries) and the file
// header's flags. Units are built in memory with the emitter tests' fixture,
// written, and read back entry by entry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "emit_test_base.h"
#include "frontend/symcall.h"
#include "object/coffutil.h"
#include "object/emitint.h"
#include "support/cerror.h"
#include "translate/trnunit.h"

static const char *const s_main = "/src/main.c";

// The symbol table of a written object.
struct ObjectSymbols {
    std::vector<coff_entry> entries;
    std::string strings;
    uint16_t flags = 0;
    bool read = false;

    explicit ObjectSymbols(const std::string &path) {
        Coff *c = coff_read(path.c_str());
        if (!c)
            return;
        read = true;
        flags = c->fhdr.f_flags;
        entries.assign(c->symbols, c->symbols + c->fhdr.f_nsyms);
        if (uint32_t length = coff_strings_length(c))
            strings.assign(reinterpret_cast<const char *>(c->strings), length);
        coff_free(c);
    }
    syment sym(int index) const {
        syment s;
        coff_decode_syment(&entries.at(index), &s);
        return s;
    }
    std::string name(int index) const {
        syment s = sym(index);
        if (coff_name_is_offset(s._n_name))
            return std::string(strings.c_str() + coff_name_offset(s._n_name));
        return std::string(s._n_name, strnlen(s._n_name, 8));
    }
    // Index of the symbol entry of that name (auxiliary entries skipped).
    int find(const std::string &wanted) const {
        for (int i = 0; i < static_cast<int>(entries.size()); i += 1 + sym(i).n_numaux)
            if (name(i) == wanted)
                return i;
        return -1;
    }
    uint32_t word(int index, int offset) const { return coff_get32(entries.at(index).bytes + offset); }
    // Bytes from..17 of an entry are all zero.
    bool zero_from(int index, int from) const {
        for (int i = from; i < 18; i++)
            if (entries.at(index).bytes[i])
                return false;
        return true;
    }
};

class CallGraphTest : public EmitTest {
protected:
    emit_unit u;
    sym_section *code = nullptr;

    void SetUp() override {
        EmitTest::SetUp();
        u.section(SCN_UDATA, ".udata_t.o");
        code = u.section(SCN_CODE, ".code_t.o");
        u.file(s_main, 0);
    }
    void TearDown() override {
        sym_free_call_lists();
        EmitTest::TearDown();
    }
    type_node *fn_type() { return u.derived(FUNCTION_TYPE, u.basic(BT_VOID)); }
    // A function symbol of the unit; its definition is placed by body().
    symbol *declare(const char *name, int line) {
        symbol *f = u.function(name, fn_type());
        f->line = line;
        f->file = u.text(s_main);
        return f;
    }
    // The function's markers here and its code: CALL and its second word for
    // each callee given, then RETURN.
    void body(symbol *f, std::vector<symbol *> calls = {}) {
        int line = f->line;
        u.begin_function(f, line, s_main);
        u.end_function(f, line + 1, s_main);
        u.add(code, objBeginFunct(f, line, s_main));
        for (symbol *callee : calls) {
            u.inst(code, i18_CALL(callee, 0, 0), line, s_main);
            u.inst(code, i18_CALL2(callee, 0), line, s_main);
        }
        u.inst(code, i18_RETURN(0), line + 1, s_main);
        u.add(code, objEndFunct(f, line + 1, s_main));
    }
    symbol *define(const char *name, int line, std::vector<symbol *> calls = {}) {
        symbol *f = declare(name, line);
        body(f, std::move(calls));
        return f;
    }
    symbol *external(const char *name) { return u.external(name, fn_type()); }
    ObjectSymbols run() {
        emit_run(obj.c_str());
        return ObjectSymbols(obj);
    }
};

TEST_F(CallGraphTest, CallListKeepsOneEntryPerCalleeNewestFirst) {
    symbol *g = external("g");
    symbol *h = external("h");
    symbol *f = define("f", 10);
    for (symbol *callee : {g, h, g, static_cast<symbol *>(nullptr), static_cast<symbol *>(nullptr)})
        sym_add_call(f, callee);
    sym_add_call(nullptr, g);  // outside a function: nothing

    call_entry *head = sym_call_list(f);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->type, CALL_INDIRECT);
    EXPECT_EQ(head->callee, nullptr);
    EXPECT_EQ(head->prev, nullptr);
    call_entry *second = head->next;
    ASSERT_TRUE(second);
    EXPECT_EQ(second->type, CALL_DIRECT);
    EXPECT_EQ(second->callee, h);
    EXPECT_EQ(second->prev, head);
    call_entry *third = second->next;
    ASSERT_TRUE(third);
    EXPECT_EQ(third->callee, g);
    EXPECT_EQ(third->prev, second);
    EXPECT_EQ(third->next, nullptr);
    EXPECT_EQ(sym_call_list(g), nullptr);
}

// g(); h(); g(); p(); q(); with p and q pointers, g defined before f and h
// after it.
TEST_F(CallGraphTest, EntriesFollowTheFunctionEntryInCallListOrder) {
    symbol *g = define("g", 5);
    symbol *h = declare("h", 20);
    symbol *f = define("f", 10, {g, h, g});
    body(h);
    for (symbol *callee : {g, h, g, static_cast<symbol *>(nullptr), static_cast<symbol *>(nullptr)})
        sym_add_call(f, callee);

    ObjectSymbols o = run();
    ASSERT_TRUE(o.read);
    int fi = o.find("f"), gi = o.find("g"), hi = o.find("h");
    ASSERT_GE(fi, 0);
    ASSERT_GT(hi, fi);
    EXPECT_EQ(o.sym(fi).n_numaux, 4);
    EXPECT_EQ(o.word(fi + 1, 0), 0u);  // the function auxiliary entry, as in both builds
    EXPECT_EQ(o.word(fi + 2, 0), 0xFFFFFFFFu);
    EXPECT_EQ(o.word(fi + 3, 0), static_cast<uint32_t>(hi));
    EXPECT_EQ(o.word(fi + 4, 0), static_cast<uint32_t>(gi));
    for (int i = fi + 2; i <= fi + 4; i++)
        EXPECT_TRUE(o.zero_from(i, 4)) << "entry " << i;
    EXPECT_EQ(o.name(fi + 5), ".bf");
    // A function that calls nothing keeps its one auxiliary entry.
    EXPECT_EQ(o.sym(gi).n_numaux, 1);
    EXPECT_EQ(o.name(gi + 2), ".bf");
    EXPECT_EQ(o.sym(hi).n_numaux, 1);
}

struct callee_case {
    const char *what;
    int where;  // 0 defined before f, 1 f itself, 2 external
};

class CalleeIndexTest : public CallGraphTest, public testing::WithParamInterface<callee_case> {};

// Whatever the callee is, its entry ends with its final index, the same
// index the call's relocations carry.
TEST_P(CalleeIndexTest, EntryHoldsTheCalleesIndex) {
    symbol *callee = GetParam().where == 0 ? define("callee", 5) : external("callee");
    symbol *f = declare("f", 10);
    if (GetParam().where == 1)
        callee = f;
    body(f, {callee});
    sym_add_call(f, callee);

    ObjectSymbols o = run();
    ASSERT_TRUE(o.read);
    int fi = o.find("f"), ci = GetParam().where == 1 ? fi : o.find("callee");
    ASSERT_GE(ci, 0);
    EXPECT_EQ(o.sym(fi).n_numaux, 2);
    EXPECT_EQ(o.word(fi + 2, 0), static_cast<uint32_t>(ci));
    if (GetParam().where == 2) {
        EXPECT_EQ(o.sym(ci).n_sclass, COFF_C_EXT);
    }
    Coff *c = coff_read(obj.c_str());
    ASSERT_TRUE(c);
    int code_scn = c->fhdr.f_nscns - 1;
    ASSERT_GE(c->sections[code_scn].hdr.s_nreloc, 1);
    EXPECT_EQ(c->sections[code_scn].relocs[0].r_symndx, static_cast<uint32_t>(ci));
    coff_free(c);
}

INSTANTIATE_TEST_SUITE_P(Callees, CalleeIndexTest,
                         testing::Values(callee_case{"Earlier", 0}, callee_case{"Itself", 1},
                                         callee_case{"External", 2}),
                         [](const auto &info) { return std::string(info.param.what); });

struct limit_case {
    const char *what;
    int callees;
    int interrupt;  // 0 none, 1 "interruptlow", 2 "interrupt"
    const char *expected;  // the child's summary
};

class CallLimitTest : public CallGraphTest, public testing::WithParamInterface<limit_case> {};

// Runs the emitter and prints on standard error what it printed, then
// "errors=E numaux=N last=W0,W1" (N and the two first words of f's last
// auxiliary entry, or -1 when no object was written).
static void s_limit_child(const std::string &obj) {
    testing::internal::CaptureStdout();
    if (!setjmp(abortbuf))
        emit_run(obj.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    int numaux = -1;
    long w0 = -1, w1 = -1;
    if (file_exists(obj.c_str())) {
        ObjectSymbols o(obj);
        int fi = o.find("f");
        if (fi >= 0) {
            numaux = o.sym(fi).n_numaux;
            w0 = o.word(fi + numaux, 0);
            w1 = o.word(fi + numaux, 4);
        }
    }
    fprintf(stderr, "%serrors=%u numaux=%d last=%ld,%ld\n", out.c_str(), get_error_count(),
            numaux, w0, w1);
    fflush(stderr);
    _exit(0);
}

TEST_P(CallLimitTest, AtMost255AuxiliaryEntries) {
    const limit_case &c = GetParam();
    std::vector<symbol *> callees;
    for (int i = 0; i < c.callees; i++)
        callees.push_back(external(u.text("e" + std::to_string(i))));
    symbol *f = define("f", 12);
    interrupt_record record{};
    if (c.interrupt) {
        record.function = f;
        record.high_priority = c.interrupt == 2;
        f->interrupt_info = &record;
    }
    for (symbol *callee : callees)
        sym_add_call(f, callee);
    std::string obj_path = obj;
    EXPECT_EXIT(s_limit_child(obj_path), testing::ExitedWithCode(0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, CallLimitTest,
    testing::Values(
        // The first callee called is the last entry.
        limit_case{"Callees254", 254, 0, "^errors=0 numaux=255 last=[0-9]+,0\n$"},
        limit_case{"Callees255", 255, 0,
                   "^/src/main.c:12:Error \\[1073\\] too many function calls for 'f'\n"
                   "errors=1 numaux=-1 last=-1,-1\n$"},
        limit_case{"InterruptCallees253", 253, 2, "^errors=0 numaux=255 last=0,2\n$"},
        limit_case{"InterruptLowCallees0", 0, 1, "^errors=0 numaux=2 last=0,1\n$"},
        limit_case{"InterruptCallees254", 254, 2,
                   "^/src/main.c:12:Error \\[1072\\] too many function calls for ISR 'f'\n"
                   "errors=1 numaux=-1 last=-1,-1\n$"},
        // More callees than fit: the interrupt function reports only 1072.
        limit_case{"InterruptCallees300", 300, 1,
                   "^/src/main.c:12:Error \\[1072\\] too many function calls for ISR 'f'\n"
                   "errors=1 numaux=-1 last=-1,-1\n$"}),
    [](const auto &info) { return std::string(info.param.what); });

// The last entry of 254 callees is the first one called, e0; its index is
// that of e0's external entry.
TEST_F(CallGraphTest, FullCallListIsPatchedThroughout) {
    std::vector<symbol *> callees;
    for (int i = 0; i < 254; i++)
        callees.push_back(external(u.text("e" + std::to_string(i))));
    symbol *f = define("f", 12);
    for (symbol *callee : callees)
        sym_add_call(f, callee);
    ObjectSymbols o = run();
    ASSERT_TRUE(o.read);
    int fi = o.find("f");
    ASSERT_EQ(o.sym(fi).n_numaux, 255);
    for (int i = 0; i < 254; i++)
        ASSERT_EQ(o.word(fi + 255 - i, 0), static_cast<uint32_t>(o.find("e" + std::to_string(i))))
            << "callee e" << i;
    EXPECT_EQ(o.name(fi + 256), ".bf");
}

struct flags_case {
    const char *what;
    bool generic;
    uint16_t flags;
};

class HeaderFlagsTest : public EmitTest, public testing::WithParamInterface<flags_case> {};

// A data-only unit: the extended flag stays clear, the generic one follows
// the processor.
TEST_P(HeaderFlagsTest, ExtendedFlagStaysClear) {
    if (!GetParam().generic) {
        int named = -1;
        for (int code = TESHPROC_FIRST_CODE; code <= TESHPROC_LAST_CODE && named < 0; code++)
            if (code != TESHPROC_GENERIC_CODE && getInstSet(code) == 4)
                named = code;
        ASSERT_GE(named, 0);
        SetProcessor(named);
        generic_processor_flag = 0;
    }
    emit_unit u;
    u.section(SCN_UDATA, ".udata_t.o");
    u.file(s_main, 0);
    u.var("x", u.basic(BT_CHAR), LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);
    emit_run(obj.c_str());
    ObjectSymbols o(obj);
    ASSERT_TRUE(o.read);
    EXPECT_EQ(o.flags, GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(Processors, HeaderFlagsTest,
                         testing::Values(flags_case{"NamedDevice", false, 0x0000},
                                         flags_case{"GenericProcessor", true, 0x8000}),
                         [](const auto &info) { return std::string(info.param.what); });

// Auto parameters of prototypes reach the object like every auto object,
// with their frame offset.
TEST_F(CallGraphTest, AutoPrototypeParametersAreWritten) {
    symbol *param = u.var("proto_p", u.basic(BT_INT), LINK_NONE, AUTO, SYM_PROTOTYPE_PARAM);
    param->data.var.offset = -3;
    ObjectSymbols o = run();
    ASSERT_TRUE(o.read);
    int pi = o.find("proto_p");
    ASSERT_GE(pi, 0);
    EXPECT_EQ(o.sym(pi).n_scnum, -1);
    EXPECT_EQ(static_cast<int32_t>(o.sym(pi).n_value), -3);
    EXPECT_EQ(o.sym(pi).n_sclass, COFF_C_AUTO);
}

// The symbol entry the emitter made for a symbol, in host form.
static const syment *s_entry_of(const symbol *sym) {
    int32_t index = -1;
    if (!emit::s_lookup_var_func_label(sym, &index))
        return nullptr;
    void *p = list_first(emit::cCoffSymbolList);
    for (int32_t i = 0; p && i < index; i++)
        p = list_next(p);
    return p ? &static_cast<emit::coff_slot *>(p)->u.sym : nullptr;
}

// A static parameter's alias is written right before the parameter, takes
// no room and so shares the parameter's address; its class follows its
// linkage, the parameter's its own class.
TEST_F(EmitTest, ParameterAliasTakesNoRoom) {
    emit_unit u;
    type_node *word = u.basic(BT_INT);
    symbol *before = u.var("before", word, LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);
    symbol *alias = u.var("__f:0", word, LINK_EXTERNAL, SC_STATIC);
    symbol *param = u.var("p", word, LINK_NONE, SC_STATIC);
    ASSERT_TRUE(emit::s_init(obj.c_str(), 4, TESHPROC_GENERIC_CODE, 1));
    emit::EmitSection *udata = emit::s_section(".udata_t.o", emit::EMIT_UDATA, 0, 0, 0, 0, 0);
    emit::s_variable(before, nullptr);
    emit::s_alias_variable(alias);
    emit::s_variable(param, nullptr);
    emit::s_alias_variable(alias);  // met again: already written

    const syment *a = s_entry_of(alias), *p = s_entry_of(param);
    ASSERT_TRUE(a && p);
    EXPECT_EQ(a->n_value, 2u);
    EXPECT_EQ(p->n_value, 2u);
    EXPECT_EQ(udata->location, 4u);
    EXPECT_EQ(udata->rawdata->count, 0u);
    EXPECT_EQ(a->n_sclass, COFF_C_EXT);
    EXPECT_EQ(p->n_sclass, COFF_C_STAT);
    EXPECT_EQ(emit::cCoffSymbolList->count, 3u);
    emit::s_free();
}

// Through the master symbol list: the alias item itself is skipped, and the
// alias is written right before its parameter at the parameter's address.
TEST_F(CallGraphTest, AliasIsWrittenBeforeItsParameter) {
    type_node *word = u.basic(BT_INT);
    u.var("before", word, LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);
    symbol *alias = u.var("__f:0", word, LINK_INTERNAL, SC_STATIC, SYM_PARAM_ALIAS);
    symbol *param = u.var("p", word, LINK_NONE, SC_STATIC);
    param->alias = alias;
    u.var("after", word, LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);

    ObjectSymbols o = run();
    ASSERT_TRUE(o.read);
    int ai = o.find("__f:0"), pi = o.find("p"), bi = o.find("before"), zi = o.find("after");
    ASSERT_GE(ai, 0);
    EXPECT_EQ(pi, ai + 1);
    EXPECT_GT(ai, bi);
    EXPECT_EQ(o.sym(ai).n_value, 2u);
    EXPECT_EQ(o.sym(pi).n_value, 2u);
    EXPECT_EQ(o.sym(zi).n_value, 4u);
    EXPECT_EQ(o.sym(ai).n_sclass, COFF_C_STAT);
}
