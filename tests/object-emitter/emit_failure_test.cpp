// When the emitter writes nothing, what it reports, and what it leaves
// behind. Paths that count an error or abandon the compilation run in a
// child process, so that the error counter and the abort point of the
// reporter stay untouched for the other tests.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <string>

#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "emit_test_base.h"
#include "object/coffutil.h"
#include "support/cerror.h"

static const char *const s_main = "/src/main.c";

// Runs the emitter in the child on obj and prints, on standard error, what
// the run printed on standard output and then one summary line:
// "aborted=A errors=E exists=X nreloc=R nlnno=L" (R and L of the last
// section when the object can be read).
static void s_child_run(const std::string &obj) {
    testing::internal::CaptureStdout();
    volatile int aborted = setjmp(abortbuf);
    if (!aborted)
        emit_run(obj.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    int nreloc = -1, nlnno = -1;
    if (file_exists(obj.c_str())) {
        if (Coff *c = coff_read(obj.c_str())) {
            if (c->fhdr.f_nscns) {
                nreloc = c->sections[c->fhdr.f_nscns - 1].hdr.s_nreloc;
                nlnno = c->sections[c->fhdr.f_nscns - 1].hdr.s_nlnno;
            }
            coff_free(c);
        }
    }
    fprintf(stderr, "%saborted=%d errors=%u exists=%d nreloc=%d nlnno=%d\n", out.c_str(),
            static_cast<int>(aborted), get_error_count(), file_exists(obj.c_str()), nreloc, nlnno);
    fflush(stderr);
    _exit(0);
}

#define EXPECT_CHILD(obj, pattern) \
    EXPECT_EXIT(s_child_run(obj), testing::ExitedWithCode(0), pattern)

static void s_minimal(emit_unit &u, sym_section **code = nullptr) {
    u.section(SCN_UDATA, ".udata_t.o");
    sym_section *c = u.section(SCN_CODE, ".code_t.o");
    if (code)
        *code = c;
    u.file(s_main, 0);
}

TEST_F(EmitTest, NearVariableInPlainSectionIsAnErrorAndNothingIsWritten) {
    emit_unit u;
    s_minimal(u);
    u.var("nv", u.basic(BT_CHAR, TM_SIGNED, RAM_LOC, NEAR_RANGE), LINK_EXTERNAL, SC_NONE,
          SYM_TENTATIVE);
    EXPECT_CHILD(obj, "^/src/main.c:7:Error \\[1303\\] 'near' symbol defined in non-access "
                      "qualified section\naborted=0 errors=1 exists=0 ");
}

TEST_F(EmitTest, FunctionBegunTwiceIsFatal) {
    emit_unit u;
    s_minimal(u);
    symbol *f = u.function("twice", u.derived(FUNCTION_TYPE, u.basic(BT_VOID)));
    u.begin_function(f, 1, s_main);
    u.end_function(f, 2, s_main);
    u.begin_function(f, 3, s_main);
    EXPECT_CHILD(obj, "Fatal \\[153\\] -internal- objFunctionBegin\\(\\) - function 'twice' is "
                      "multiply defined.\naborted=1 errors=1 exists=0 ");
}

TEST_F(EmitTest, StaticSymbolStillWaitingAtWriteTimeIsFatal) {
    emit_unit u;
    sym_section *code;
    s_minimal(u, &code);
    symbol *helper = u.external("helper", u.derived(FUNCTION_TYPE, u.basic(BT_VOID)),
                                LINK_INTERNAL);
    helper->data.var.sclass = SC_STATIC;
    u.inst(code, i18_CALL(helper, 0, 0), 0, s_main);
    u.inst(code, i18_CALL2(helper, 0), 0, s_main);
    EXPECT_CHILD(obj, "Fatal \\[151\\] -internal- populateExternalReferences\\(\\) - symbol "
                      "'helper' is not an external reference.\naborted=1 errors=1 exists=0 ");
}

TEST_F(EmitTest, RelocationWithoutSymbolIsFatal) {
    emit_unit u;
    sym_section *code;
    s_minimal(u, &code);
    ins *record = inst_create();
    record->opcode = MOVWF;
    record->operand[0].type = SYMBOL_OP;
    record->operand[0].reloct = RELOCT_FILE;
    u.inst(code, record, 0, s_main);
    EXPECT_CHILD(obj, "Fatal \\[100\\] -internal- attempting relocation on NULL symbol\n"
                      "aborted=1 errors=1 exists=0 ");
}

// n instructions in the code section: MOVWF on one variable (a relocation
// each) or NOP, at line 1 (a line number each) or line 0.
static void s_many(emit_unit &u, int n, bool relocated = true, int line = 1) {
    u.section(SCN_UDATA, ".udata_t.o");
    sym_section *code = u.section(SCN_CODE, ".code_t.o");
    u.file(s_main, 0);
    symbol *g = u.var("g", u.basic(BT_CHAR), LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);
    for (int i = 0; i < n; i++)
        u.inst(code, relocated ? i18_MOVWF(g, 0) : i18_NOP(), line, s_main);
}

TEST_F(EmitTest, SectionWithMaximalRelocationsAndLineNumbersKeepsThem) {
    emit_unit u;
    s_many(u, 65535);
    emit_run(obj.c_str());
    Coff *c = coff_read(obj.c_str());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->sections[1].hdr.s_nreloc, 65535);
    EXPECT_EQ(c->sections[1].hdr.s_nlnno, 65535);
    EXPECT_EQ(c->sections[1].hdr.s_size, 2u * 65535);
    EXPECT_EQ(c->sections[1].relocs[65534].r_vaddr, 2u * 65534);
    coff_free(c);
}

// An object whose section lost its relocations or line numbers would be
// wrong: the error is reported and no object is written, even when the
// report itself is suppressed.
TEST_F(EmitTest, TooManyRelocationsOrLineNumbersAreErrorsAndNoObjectIsWritten) {
    const std::string relocations =
        ".*Error \\[1071\\] too many relocations in section '.code_t.o'\n";
    const std::string line_numbers =
        ".*Error \\[1070\\] too many line numbers in section '.code_t.o'\n";
    struct {
        bool relocated;
        int line;
        bool suppressed;
        std::string pattern;
    } cases[] = {
        {true, 1, false, relocations + line_numbers + "aborted=0 errors=2 exists=0 "},
        {true, 0, false, relocations + "aborted=0 errors=1 exists=0 "},
        {false, 1, false, line_numbers + "aborted=0 errors=1 exists=0 "},
        {true, 1, true, "^aborted=0 errors=0 exists=0 "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        emit_unit u;
        s_many(u, 65536, c.relocated, c.line);
        EXPECT_EXIT(
            {
                if (c.suppressed) {
                    suppress_message(1070);
                    suppress_message(1071);
                }
                s_child_run(obj);
            },
            testing::ExitedWithCode(0), c.pattern);
    }
}

TEST_F(EmitTest, InstructionFileWhosePathDoesNotFitIsError1042Once) {
    emit_unit u;
    sym_section *code;
    s_minimal(u, &code);
    std::string too_long = "/src/" + std::string(300, 'x') + ".c";
    u.inst(code, i18_NOP(), 5, too_long.c_str());
    u.inst(code, i18_NOP(), 6, too_long.c_str());
    u.inst(code, i18_NOP(), 7, s_main);
    EXPECT_CHILD(obj, "^/src/x+:5:Error \\[1042\\] filename for #line directive exceeds "
                      "maximum filename length\naborted=0 errors=1 exists=0 ");
}

TEST_F(EmitTest, UnwritableObjectIsAnErrorAndLeavesNoFile) {
    emit_unit u;
    s_minimal(u);
    obj = dir + "/missing/t.o";
    EXPECT_CHILD(obj, "Error \\[1500\\] unable to open file '.*/missing/t.o'\n"
                      "aborted=0 errors=1 exists=0 ");
}

TEST_F(EmitTest, ObjectNameOf260CharactersIsAcceptedAnd261Refused) {
    std::string sub = dir + "/" + std::string(100, 'd');
    ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
    std::string name = sub + "/";
    name += std::string(260 - name.size(), 'o');
    ASSERT_EQ(name.size(), 260u);
    {
        emit_unit u;
        s_minimal(u);
        emit_run(name.c_str());
        EXPECT_TRUE(file_exists(name.c_str()));
    }
    emit_unit u;
    s_minimal(u);
    obj = name + "x";
    EXPECT_CHILD(obj, "Error \\[1500\\] unable to open file '.*x'\naborted=0 errors=1 exists=0 ");
}

TEST_F(EmitTest, InternalErrorsAbort) {
    {
        emit_unit u;  // a label no relocation uses
        sym_section *code;
        s_minimal(u, &code);
        u.place(code, u.label("__tmplbl_0"))->data.label.used_in_relocation = 0;
        EXPECT_DEATH(emit_run(obj.c_str()), "Internal compiler error");
    }
    {
        emit_unit u;  // a bank selection that is no MOVLB
        sym_section *code;
        s_minimal(u, &code);
        ins *record = inst_create();
        record->opcode = BANKSEL;
        u.inst(code, record, 0, s_main);
        EXPECT_DEATH(emit_run(obj.c_str()), "Internal compiler error");
    }
    {
        emit_unit u;  // an instruction whose file has no .file entry
        sym_section *code;
        s_minimal(u, &code);
        u.inst(code, i18_NOP(), 4, "/src/unknown.c");
        EXPECT_DEATH(emit_run(obj.c_str()), "Internal compiler error");
    }
    {
        emit_unit u;  // a label item in the master list
        s_minimal(u);
        *static_cast<symbol **>(list_append(master_symbol_list)) = u.label("stray");
        EXPECT_DEATH(emit_run(obj.c_str()), "Internal compiler error");
    }
    for (ocode *element : {objBranchLiteral(1, 0, s_main), objPushTemps(0, s_main)}) {
        emit_unit u;  // a pseudo branch or a temporaries marker left in the code
        sym_section *code;
        s_minimal(u, &code);
        u.add(code, element);
        EXPECT_DEATH(emit_run(obj.c_str()), "Internal compiler error");
    }
    {
        emit_unit u;  // an int initialised with one byte
        s_minimal(u);
        u.section(SCN_IDATA, ".idata_t.o");
        symbol *v = u.var("short1", u.basic(BT_INT), LINK_EXTERNAL, SC_NONE, SYM_INITIALIZED);
        v->data.var.init = u.bytes({1});
        EXPECT_DEATH(emit_run(obj.c_str()), "Internal compiler error");
    }
    EXPECT_FALSE(file_exists(obj.c_str()));
}
